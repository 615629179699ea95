// Turns the Markdown manual into a PDF: manual_pdf <manual.md> <Manual.pdf>.
// Runs at build time on the offscreen platform, so it needs no display.

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
    // Qt wants an owner-only runtime folder; a build machine often has none.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    QGuiApplication application(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: manual_pdf <manual.md> <Manual.pdf>\n");
        return 2;
    }
    QFile source(args.at(1));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "manual_pdf: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    QTextDocument document;
    document.setMarkdown(QString::fromUtf8(source.readAll()));
    if (document.isEmpty()) {
        std::fprintf(stderr, "manual_pdf: %s is empty\n", qPrintable(args.at(1)));
        return 1;
    }
    QFont font = document.defaultFont();
    font.setPointSize(11);
    document.setDefaultFont(font);

    // Written beside the final name and renamed, so a failed run leaves no half manual behind.
    const QString target = args.at(2);
    const QString partial = target + QStringLiteral(".part");
    {
        QPdfWriter writer(partial);
        writer.setTitle(QStringLiteral("Quorvantile manual"));
        writer.setCreator(QStringLiteral("Quorvantile"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        document.print(&writer);
    }
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        std::fprintf(stderr, "manual_pdf: cannot write %s\n", qPrintable(target));
        QFile::remove(partial);
        return 1;
    }
    return 0;
}
