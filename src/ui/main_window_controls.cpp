// The 63 controls of the main window: kind, place, size, caption, text size, picture, start
// state and keyboard order. Places are in window coordinates, also for controls on a tab.

#include <algorithm>
#include <map>

#include "ui/main_window.h"
#include "ui/pictures.h"
#include "ui/system_font.h"

namespace {

// A FileName is a Text that shows a file name: it shortens a name too long for it.
enum class Kind { Bevel, Text, FileName, Line, List, Popup, Field, Tabs, Image, Surface };

// One row per control. make reads every field but acceptFocus only for the Bevel kind; other kinds
// keep the focus policy their own class gives them, so kFocus or kNoFocus on a Text, List or Popup
// row changes nothing there.
struct ControlSpec {
    const char* name;
    Kind kind;
    int tab;  // 1 to 6, or 0 for the window itself
    int left, top, width, height;
    const char* caption;
    int textSize;  // pixels; 0 keeps the system size
    bool bold;
    // Called each time its control is made; nullptr means no picture, which only the Bevel case
    // checks, so an Image or Surface row must have one.
    QPixmap (*picture)();
    bool enabled;
    // Keyboard order within the control's group. Only the relative order matters, so gaps and
    // out-of-place rows are fine: gui_progAdd (14) is listed after gui_progNumber (16). Equal
    // numbers keep table order.
    int tabIndex;
    bool acceptFocus;
};

// Named true/false values so the enabled and acceptFocus columns read as words; both pairs are
// plain bools, so swapping the two columns in a row still compiles.
constexpr bool kOn = true;
constexpr bool kOff = false;
constexpr bool kFocus = true;
constexpr bool kNoFocus = false;

using namespace pictures;

// clang-format off
const ControlSpec kControls0[] = {
    {"TabPanel1", Kind::Tabs, 0, 20, 87, 712, 258, "", 0, false, nullptr, kOn, 6, kFocus},
    // "Program Changer"
    {"gui_performProgChange", Kind::Bevel, 1, 647, 201, 64, 39, "Go!", 14, false, editfindreplace, kOff, 0, kFocus},
    {"StaticText3", Kind::Text, 1, 583, 125, 52, 20, "Number", 10, false, nullptr, kOn, 1, kNoFocus},
    {"StaticText1", Kind::Text, 1, 476, 125, 35, 20, "Bank", 10, false, nullptr, kOn, 2, kNoFocus},
    {"gui_saveBank", Kind::Popup, 1, 476, 201, 80, 39, "A", 16, false, nullptr, kOff, 3, kFocus},
    {"gui_saveNumber", Kind::Field, 1, 583, 201, 52, 39, "", 16, false, nullptr, kOff, 4, kFocus},
    {"gui_loadedNumber", Kind::Text, 1, 583, 157, 52, 32, "", 16, false, nullptr, kOn, 5, kNoFocus},
    {"gui_loadedBank", Kind::Text, 1, 476, 157, 32, 32, "", 16, false, nullptr, kOn, 6, kNoFocus},
    {"gui_saveLabel", Kind::FileName, 1, 215, 211, 227, 20, "", 12, true, nullptr, kOn, 7, kNoFocus},
    {"gui_loadLabel", Kind::FileName, 1, 215, 160, 227, 20, "", 12, true, nullptr, kOn, 8, kNoFocus},
    {"gui_saveProg", Kind::Bevel, 1, 40, 202, 163, 38, "Set destination", 14, false, documentsave, kOff, 9, kNoFocus},
    {"gui_loadProg", Kind::Bevel, 1, 40, 151, 163, 38, "Load PROG", 14, false, documentopen, kOn, 10, kNoFocus},
    {"Separator3", Kind::Line, 1, 474, 143, 160, 1, "", 0, false, nullptr, kOn, 11, kNoFocus},
    // "SysEx-tractor"
    {"gui_performProgExtract", Kind::Bevel, 3, 647, 201, 64, 39, "Go!", 14, false, editfindreplace, kOff, 0, kFocus},
    {"gui_listProg", Kind::List, 3, 454, 160, 181, 165, "", 11, false, nullptr, kOff, 1, kFocus},
    {"gui_loadLabel2", Kind::FileName, 3, 215, 160, 227, 20, "", 12, true, nullptr, kOn, 2, kNoFocus},
    {"gui_saveLabel2", Kind::FileName, 3, 215, 211, 227, 20, "", 12, true, nullptr, kOn, 3, kNoFocus},
    {"gui_saveProgExt", Kind::Bevel, 3, 40, 202, 163, 38, "Set destination", 14, false, documentsave, kOff, 4, kNoFocus},
    {"gui_loadBankExt", Kind::Bevel, 3, 40, 151, 163, 38, "Load BANK", 14, false, documentopen, kOn, 5, kNoFocus},
    // "Bank Changer"
    {"gui_loadBank1", Kind::Text, 2, 476, 157, 32, 32, "", 16, false, nullptr, kOn, 0, kNoFocus},
    {"gui_performBankChange", Kind::Bevel, 2, 647, 201, 64, 39, "Go!", 14, false, editfindreplace, kOff, 1, kFocus},
    {"gui_saveBank1", Kind::Popup, 2, 476, 201, 80, 39, "A", 16, false, nullptr, kOff, 2, kFocus},
    {"Separator2", Kind::Line, 2, 474, 143, 82, 2, "", 0, false, nullptr, kOn, 3, kNoFocus},
    {"Label1", Kind::Text, 2, 476, 125, 35, 20, "Bank", 10, false, nullptr, kOn, 4, kNoFocus},
    {"gui_loadLabel1", Kind::FileName, 2, 215, 160, 227, 20, "", 12, true, nullptr, kOn, 5, kNoFocus},
    {"gui_saveLabel1", Kind::FileName, 2, 215, 211, 227, 20, "", 12, true, nullptr, kOn, 6, kNoFocus},
    {"gui_saveBanco", Kind::Bevel, 2, 40, 202, 163, 38, "Set destination", 14, false, documentsave, kOff, 7, kNoFocus},
    {"gui_loadBanco", Kind::Bevel, 2, 40, 151, 163, 38, "Load BANK", 14, false, documentopen, kOn, 8, kNoFocus},
    // "SysEx-tractor" heading
    // At 10 this heading takes 184 pixels of DejaVu Sans, the usual Linux default, in a box of
    // 181: it alone is one pixel smaller, so it is neither cut nor wrapped.
    {"Label2", Kind::Text, 3, 454, 125, 181, 23, "Bank content (double click to select)", 9, false, nullptr, kOn, 6, kNoFocus},
    {"Separator4", Kind::Line, 3, 454, 148, 181, 1, "", 0, false, nullptr, kOn, 7, kNoFocus},
};

// Each adopt call in _CreateControls1 needs a row here with the same name and a matching class, or
// its lookup comes back null.
const ControlSpec kControls1[] = {
    // "Bank Splitter"
    {"gui_performBankSplit", Kind::Bevel, 4, 647, 201, 64, 39, "Go!", 14, false, editfindreplace, kOff, 0, kFocus},
    {"gui_listProg1", Kind::List, 4, 454, 160, 181, 165, "", 11, false, nullptr, kOff, 1, kFocus},
    {"gui_loadLabel3", Kind::FileName, 4, 215, 160, 227, 20, "", 12, true, nullptr, kOn, 2, kNoFocus},
    {"gui_saveLabel3", Kind::FileName, 4, 215, 211, 227, 20, "", 12, true, nullptr, kOn, 3, kNoFocus},
    {"gui_setFolderSplit", Kind::Bevel, 4, 40, 202, 163, 38, "Set dest. folder", 14, false, documentsave, kOff, 4, kNoFocus},
    {"gui_loadBankSplit", Kind::Bevel, 4, 40, 151, 163, 38, "Load BANK", 14, false, documentopen, kOn, 5, kNoFocus},
    {"Label3", Kind::Text, 4, 454, 125, 142, 23, "Bank content", 10, false, nullptr, kOn, 6, kNoFocus},
    {"Separator5", Kind::Line, 4, 454, 148, 181, 1, "", 0, false, nullptr, kOn, 7, kNoFocus},
    // "Bank List"
    {"gui_listProg2", Kind::List, 5, 454, 160, 181, 165, "", 11, false, nullptr, kOff, 0, kFocus},
    {"gui_loadLabel4", Kind::FileName, 5, 215, 160, 227, 20, "", 12, true, nullptr, kOn, 1, kNoFocus},
    {"gui_loadBankList", Kind::Bevel, 5, 40, 151, 163, 38, "Load BANK", 14, false, documentopen, kOn, 2, kNoFocus},
    {"Label4", Kind::Text, 5, 454, 125, 142, 23, "Bank content", 10, false, nullptr, kOn, 3, kNoFocus},
    {"Separator6", Kind::Line, 5, 454, 148, 181, 1, "", 0, false, nullptr, kOn, 4, kNoFocus},
    {"gui_createCSV", Kind::Bevel, 5, 40, 235, 163, 39, "Create CSV", 14, false, csv, kOff, 5, kFocus},
    {"gui_createHTML", Kind::Bevel, 5, 40, 286, 163, 39, "Create HTML", 14, false, texthtml, kOff, 6, kFocus},
    {"gui_createXLS", Kind::Bevel, 5, 215, 286, 163, 39, "Create XLS", 14, false, excelicon, kOff, 7, kFocus},
    // "Bank Creator"
    {"gui_performBankCreation", Kind::Bevel, 6, 647, 201, 64, 39, "Go!", 14, false, editfindreplace, kOff, 0, kFocus},
    {"gui_saveLabel4", Kind::FileName, 6, 215, 211, 186, 20, "", 12, true, nullptr, kOn, 4, kNoFocus},
    {"gui_saveCreatedBank", Kind::Bevel, 6, 40, 202, 163, 38, "Set destination", 14, false, documentsave, kOff, 5, kNoFocus},
    {"gui_saveBank2", Kind::Popup, 6, 40, 270, 80, 39, "A", 16, false, nullptr, kOff, 6, kFocus},
    {"Separator7", Kind::Line, 6, 40, 270, 82, 2, "", 0, false, nullptr, kOn, 7, kNoFocus},
    {"Label5", Kind::Text, 6, 40, 252, 35, 20, "Bank", 10, false, nullptr, kOn, 8, kNoFocus},
    {"gui_listProg3", Kind::List, 6, 454, 161, 181, 165, "", 11, false, nullptr, kOn, 9, kFocus},
    {"Label6", Kind::Text, 6, 454, 125, 181, 23, "Bank content (drag'n'drop)", 10, false, nullptr, kOn, 10, kNoFocus},
    {"Separator8", Kind::Line, 6, 454, 148, 181, 1, "", 0, false, nullptr, kOn, 11, kNoFocus},
    {"gui_progDown", Kind::Bevel, 6, 410, 296, 32, 32, "", 0, false, godown, kOff, 12, kFocus},
    {"gui_progUp", Kind::Bevel, 6, 410, 160, 32, 32, "", 0, false, goup, kOff, 13, kFocus},
    {"gui_progRemove", Kind::Bevel, 6, 410, 252, 32, 32, "", 0, false, listremove, kOff, 15, kFocus},
    {"gui_progNumber", Kind::Text, 6, 647, 305, 64, 20, "", 11, false, nullptr, kOn, 16, kNoFocus},
    {"gui_progAdd", Kind::Bevel, 6, 410, 201, 32, 32, "", 0, false, listadd, kOn, 14, kFocus},
};

// Controls on the window itself (tab 0), alongside TabPanel1 from kControls0; the title picture
// and the donate surface act as links through the onMouseDown handlers set in bindLinksAndMenu.
const ControlSpec kControls2[] = {
    {"gui_immagineTitolo", Kind::Image, 0, 178, 20, 394, 55, "", 0, false, Quorvantile_scritta_8, kOn, 1, kNoFocus},
    {"gui_resetButton", Kind::Bevel, 0, 20, 357, 163, 38, "Reset interface", 14, false, editundo, kOff, 7, kNoFocus},
    {"gui_PayPalMainWindow", Kind::Surface, 0, 640, 369, 92, 26, "", 0, false, btn_donate_LG, kOn, 8, kNoFocus},
};
// clang-format on

const char* const kTabCaptions[] = {"Program Changer", "Bank Changer", "SysEx-tractor",
                                    "Bank Splitter",   "Bank List",    "Bank Creator"};

// Creates the widget for one row as a child of parent, which then owns it, and applies the
// settings common to all kinds after the switch. Every Kind value has a case; a new Kind needs one
// too, or w reaches the shared settings still null.
QWidget* make(const ControlSpec& entry, QWidget* parent) {
    // Captions are read as UTF-8, so non-ASCII text in the table is kept.
    const QString caption = QString::fromUtf8(entry.caption);
    QWidget* w = nullptr;
    switch (entry.kind) {
        case Kind::Bevel: {
            auto* b = new BevelButton(parent);
            if (entry.picture != nullptr) {
                b->setIcon(entry.picture());
            }
            b->setText(caption);
            // Buttons with no caption, the 32 by 32 buttons of tab 6, get a 24-pixel icon;
            // captioned ones get 20, leaving room for the text.
            b->setIconSize(caption.isEmpty() ? QSize(24, 24) : QSize(20, 20));
            b->setFocusPolicy(entry.acceptFocus ? Qt::StrongFocus : Qt::NoFocus);
            w = b;
            break;
        }
        case Kind::Text:
        case Kind::FileName: {
            // Both kinds share text and alignment; only the class created differs.
            auto* l = entry.kind == Kind::FileName ? new FileNameLabel(parent) : new Label(parent);
            l->setText(caption);
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            w = l;
            break;
        }
        case Kind::Line:
            w = new Separator(parent);
            break;
        case Kind::List:
            w = new Listbox(parent);
            break;
        case Kind::Popup: {
            auto* p = new PopupMenu(parent);
            // The caption becomes the popup's first row and is selected, so gui_saveBank starts
            // out showing "A".
            p->AddRow(caption);
            p->setCurrentIndex(0);
            w = p;
            break;
        }
        case Kind::Field:
            w = new TextField(parent);
            break;
        case Kind::Tabs: {
            auto* t = new TabPanel(parent);
            // One empty page per caption: tab number n in the table matches caption n-1, so tab 3
            // rows belong to "SysEx-tractor". The controls are not put on these pages; they stay
            // children of parent.
            for (const char* tabCaption : kTabCaptions) {
                t->addTab(new QWidget(t), QString::fromUtf8(tabCaption));
            }
            // The first page, "Program Changer", is shown at start.
            t->setCurrentIndex(0);
            w = t;
            break;
        }
        case Kind::Image: {
            auto* i = new ImageWell(parent);
            i->setImage(entry.picture());
            // The pointing hand marks the picture as clickable; the click itself is handled
            // through onMouseDown, set in bindLinksAndMenu.
            i->setCursor(Qt::PointingHandCursor);
            w = i;
            break;
        }
        case Kind::Surface: {
            auto* c = new Canvas(parent);
            c->setBackdrop(entry.picture());
            c->setCursor(Qt::PointingHandCursor);
            w = c;
            break;
        }
    }
    // The object name is what adopt searches for; names are read as Latin-1, so they should be
    // plain ASCII.
    w->setObjectName(QString::fromLatin1(entry.name));
    // Both numbers are kept as dynamic properties; tabIndex is read back by the keyboard-order
    // sort in _CreateControls2.
    w->setProperty("tabPanelIndex", entry.tab);
    w->setProperty("tabIndex", entry.tabIndex);
    // Geometry is relative to parent, which is content_ in all three callers.
    w->setGeometry(entry.left, entry.top, entry.width, entry.height);
    // A textSize of 0, used by separators, the tab panel, the picture controls and the icon-only
    // buttons, keeps the system size.
    w->setFont(systemFont(entry.textSize, entry.bold));
    // Rows marked kOff, such as every Go! button and every destination button, start disabled.
    w->setEnabled(entry.enabled);
    return w;
}

}  // namespace

// Looks up a direct child of content by object name and type T and stores it in member. findChild
// returns null for a missing name or a child of another class, which Q_ASSERT catches only in
// debug builds; a release build leaves member null. With duplicate names only one child is
// returned.
template <typename T>
static void adopt(QWidget* content, T*& member, const char* name) {
    member = content->findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    Q_ASSERT(member != nullptr);
}

// Makes the rows of kControls0 and fetches each into its typed member. Must run before
// _CreateControls2, whose keyboard-order pass covers only children that already exist.
void mainWindow::_CreateControls0() {
    // make's return value is not needed: content_ owns the widget and adopt finds it by name.
    for (const ControlSpec& entry : kControls0) {
        make(entry, content_);
    }
    adopt(content_, TabPanel1, "TabPanel1");
    adopt(content_, gui_performProgChange, "gui_performProgChange");
    adopt(content_, StaticText3, "StaticText3");
    adopt(content_, StaticText1, "StaticText1");
    adopt(content_, gui_saveBank, "gui_saveBank");
    adopt(content_, gui_saveNumber, "gui_saveNumber");
    adopt(content_, gui_loadedNumber, "gui_loadedNumber");
    adopt(content_, gui_loadedBank, "gui_loadedBank");
    adopt(content_, gui_saveLabel, "gui_saveLabel");
    adopt(content_, gui_loadLabel, "gui_loadLabel");
    adopt(content_, gui_saveProg, "gui_saveProg");
    adopt(content_, gui_loadProg, "gui_loadProg");
    adopt(content_, Separator3, "Separator3");
    adopt(content_, gui_performProgExtract, "gui_performProgExtract");
    adopt(content_, gui_listProg, "gui_listProg");
    adopt(content_, gui_loadLabel2, "gui_loadLabel2");
    adopt(content_, gui_saveLabel2, "gui_saveLabel2");
    adopt(content_, gui_saveProgExt, "gui_saveProgExt");
    adopt(content_, gui_loadBankExt, "gui_loadBankExt");
    adopt(content_, gui_loadBank1, "gui_loadBank1");
    adopt(content_, gui_performBankChange, "gui_performBankChange");
    adopt(content_, gui_saveBank1, "gui_saveBank1");
    adopt(content_, Separator2, "Separator2");
    adopt(content_, Label1, "Label1");
    adopt(content_, gui_loadLabel1, "gui_loadLabel1");
    adopt(content_, gui_saveLabel1, "gui_saveLabel1");
    adopt(content_, gui_saveBanco, "gui_saveBanco");
    adopt(content_, gui_loadBanco, "gui_loadBanco");
    adopt(content_, Label2, "Label2");
    adopt(content_, Separator4, "Separator4");
}

// Same pattern for kControls1; it likewise must run before _CreateControls2.
void mainWindow::_CreateControls1() {
    for (const ControlSpec& entry : kControls1) {
        make(entry, content_);
    }
    adopt(content_, gui_performBankSplit, "gui_performBankSplit");
    adopt(content_, gui_listProg1, "gui_listProg1");
    adopt(content_, gui_loadLabel3, "gui_loadLabel3");
    adopt(content_, gui_saveLabel3, "gui_saveLabel3");
    adopt(content_, gui_setFolderSplit, "gui_setFolderSplit");
    adopt(content_, gui_loadBankSplit, "gui_loadBankSplit");
    adopt(content_, Label3, "Label3");
    adopt(content_, Separator5, "Separator5");
    adopt(content_, gui_listProg2, "gui_listProg2");
    adopt(content_, gui_loadLabel4, "gui_loadLabel4");
    adopt(content_, gui_loadBankList, "gui_loadBankList");
    adopt(content_, Label4, "Label4");
    adopt(content_, Separator6, "Separator6");
    adopt(content_, gui_createCSV, "gui_createCSV");
    adopt(content_, gui_createHTML, "gui_createHTML");
    adopt(content_, gui_createXLS, "gui_createXLS");
    adopt(content_, gui_performBankCreation, "gui_performBankCreation");
    adopt(content_, gui_saveLabel4, "gui_saveLabel4");
    adopt(content_, gui_saveCreatedBank, "gui_saveCreatedBank");
    adopt(content_, gui_saveBank2, "gui_saveBank2");
    adopt(content_, Separator7, "Separator7");
    adopt(content_, Label5, "Label5");
    adopt(content_, gui_listProg3, "gui_listProg3");
    adopt(content_, Label6, "Label6");
    adopt(content_, Separator8, "Separator8");
    adopt(content_, gui_progDown, "gui_progDown");
    adopt(content_, gui_progUp, "gui_progUp");
    adopt(content_, gui_progRemove, "gui_progRemove");
    adopt(content_, gui_progNumber, "gui_progNumber");
    adopt(content_, gui_progAdd, "gui_progAdd");
    // Only gui_createCSV gets a tooltip; it is set here, after adopt, because ControlSpec has no
    // tooltip column.
    gui_createCSV->setToolTip(QStringLiteral("Creates an editable CSV file"));
}

// Makes the window-level rows, then sets the keyboard order for everything made so far, so it must
// be called after _CreateControls0 and _CreateControls1.
void mainWindow::_CreateControls2() {
    for (const ControlSpec& entry : kControls2) {
        make(entry, content_);
    }
    adopt(content_, gui_immagineTitolo, "gui_immagineTitolo");
    adopt(content_, gui_resetButton, "gui_resetButton");
    adopt(content_, gui_PayPalMainWindow, "gui_PayPalMainWindow");

    // Keyboard order by each control's number, among the controls of one tab or of the window.
    std::map<int, std::vector<QWidget*>> byTab;
    // Only direct children of content_ are scanned, so the empty pages inside TabPanel1 are
    // skipped. Controls whose focus policy is NoFocus, such as Bevel rows marked kNoFocus, are
    // left out of the chain.
    for (QWidget* w : content_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->focusPolicy() != Qt::NoFocus) {
            // Controls are grouped by tabOf, so each group gets its own chain and no order is set
            // between groups.
            byTab[tabOf(w)].push_back(w);
        }
    }
    for (auto& [tab, widgets] : byTab) {
        // Stable sort: rows with equal numbers keep the order findChildren returned them in.
        std::stable_sort(widgets.begin(), widgets.end(), [](QWidget* a, QWidget* b) {
            return a->property("tabIndex").toInt() < b->property("tabIndex").toInt();
        });
        // Chains each neighbouring pair; a group of one gets no call. For example, gui_progUp
        // (13), gui_progAdd (14) and gui_progRemove (15) sort into that order, although
        // gui_progAdd is the last row of kControls1.
        for (std::size_t i = 1; i < widgets.size(); ++i) {
            QWidget::setTabOrder(widgets[i - 1], widgets[i]);
        }
    }
}
