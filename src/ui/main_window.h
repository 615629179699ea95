#pragma once

#include <QMainWindow>

#include "app/messages.h"
#include "app/platform/folder_item.h"
#include "sysex/dump_format.h"
#include "tools/tab_files.h"
#include "ui/controls.h"

class QMenuBar;

// The main window: six tabs, one per tool, with the title picture above them and the reset
// button and the donation picture below. Each tab's handlers live in that tab's own file.
class mainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kContentWidth = 752;
    static constexpr int kContentHeight = 415;

    mainWindow();
    ~mainWindow() override;

    // The open main window, or nullptr.
    static mainWindow* openInstance();
    // The window's title for a version: the product name, a blank and the version.
    static QString titleFor(int major, int minor, int bug);

    // The controls, each under its own name (also its objectName).
    TabPanel* TabPanel1 = nullptr;
    // "Program Changer"
    BevelButton* gui_performProgChange = nullptr;
    Label* StaticText3 = nullptr;
    Label* StaticText1 = nullptr;
    PopupMenu* gui_saveBank = nullptr;
    TextField* gui_saveNumber = nullptr;
    Label* gui_loadedNumber = nullptr;
    Label* gui_loadedBank = nullptr;
    FileNameLabel* gui_saveLabel = nullptr;
    FileNameLabel* gui_loadLabel = nullptr;
    BevelButton* gui_saveProg = nullptr;
    BevelButton* gui_loadProg = nullptr;
    Separator* Separator3 = nullptr;
    // "SysEx-tractor"
    BevelButton* gui_performProgExtract = nullptr;
    Listbox* gui_listProg = nullptr;
    FileNameLabel* gui_loadLabel2 = nullptr;
    FileNameLabel* gui_saveLabel2 = nullptr;
    BevelButton* gui_saveProgExt = nullptr;
    BevelButton* gui_loadBankExt = nullptr;
    // "Bank Changer"
    Label* gui_loadBank1 = nullptr;
    BevelButton* gui_performBankChange = nullptr;
    PopupMenu* gui_saveBank1 = nullptr;
    Separator* Separator2 = nullptr;
    Label* Label1 = nullptr;
    FileNameLabel* gui_loadLabel1 = nullptr;
    FileNameLabel* gui_saveLabel1 = nullptr;
    BevelButton* gui_saveBanco = nullptr;
    BevelButton* gui_loadBanco = nullptr;
    // "SysEx-tractor" heading
    Label* Label2 = nullptr;
    Separator* Separator4 = nullptr;
    // "Bank Splitter"
    BevelButton* gui_performBankSplit = nullptr;
    Listbox* gui_listProg1 = nullptr;
    FileNameLabel* gui_loadLabel3 = nullptr;
    FileNameLabel* gui_saveLabel3 = nullptr;
    BevelButton* gui_setFolderSplit = nullptr;
    BevelButton* gui_loadBankSplit = nullptr;
    Label* Label3 = nullptr;
    Separator* Separator5 = nullptr;
    // "Bank List"
    Listbox* gui_listProg2 = nullptr;
    FileNameLabel* gui_loadLabel4 = nullptr;
    BevelButton* gui_loadBankList = nullptr;
    Label* Label4 = nullptr;
    Separator* Separator6 = nullptr;
    BevelButton* gui_createCSV = nullptr;
    BevelButton* gui_createHTML = nullptr;
    BevelButton* gui_createXLS = nullptr;
    // "Bank Creator"
    BevelButton* gui_performBankCreation = nullptr;
    FileNameLabel* gui_saveLabel4 = nullptr;
    BevelButton* gui_saveCreatedBank = nullptr;
    PopupMenu* gui_saveBank2 = nullptr;
    Separator* Separator7 = nullptr;
    Label* Label5 = nullptr;
    Listbox* gui_listProg3 = nullptr;
    Label* Label6 = nullptr;
    Separator* Separator8 = nullptr;
    BevelButton* gui_progDown = nullptr;
    BevelButton* gui_progUp = nullptr;
    BevelButton* gui_progRemove = nullptr;
    Label* gui_progNumber = nullptr;
    BevelButton* gui_progAdd = nullptr;
    // On the window itself, shown on every tab.
    ImageWell* gui_immagineTitolo = nullptr;
    BevelButton* gui_resetButton = nullptr;
    Canvas* gui_PayPalMainWindow = nullptr;

    // "Program Changer"
    void gui_performProgChange_Action(BevelButton* sender);
    bool gui_saveNumber_KeyDown(TextField* sender, const QString& key);
    void gui_saveProg_Action(BevelButton* sender);
    void gui_loadProg_Action(BevelButton* sender);
    // "SysEx-tractor"
    void gui_performProgExtract_Action(BevelButton* sender);
    void gui_listProg_DoubleClick(Listbox* sender, int row);
    bool gui_listProg_CellClick(Listbox* sender, int row);
    bool gui_listProg_CellBackgroundPaint(Listbox* sender, Graphics& g, int row, int column);
    void gui_saveProgExt_Action(BevelButton* sender);
    void gui_loadBankExt_Action(BevelButton* sender);
    // "Bank Changer"
    void gui_performBankChange_Action(BevelButton* sender);
    void gui_saveBanco_Action(BevelButton* sender);
    void gui_loadBanco_Action(BevelButton* sender);
    // "Bank Splitter"
    void gui_performBankSplit_Action(BevelButton* sender);
    bool gui_listProg1_CellClick(Listbox* sender, int row);
    void gui_listProg1_Change(Listbox* sender);
    bool gui_listProg1_CellBackgroundPaint(Listbox* sender, Graphics& g, int row, int column);
    void gui_setFolderSplit_Action(BevelButton* sender);
    void gui_loadBankSplit_Action(BevelButton* sender);
    // "Bank List"
    bool gui_listProg2_CellClick(Listbox* sender, int row);
    void gui_listProg2_Change(Listbox* sender);
    bool gui_listProg2_CellBackgroundPaint(Listbox* sender, Graphics& g, int row, int column);
    void gui_loadBankList_Action(BevelButton* sender);
    void gui_createCSV_Action(BevelButton* sender);
    void gui_createHTML_Action(BevelButton* sender);
    void gui_createXLS_Action(BevelButton* sender);
    // "Bank Creator"
    void gui_performBankCreation_Action(BevelButton* sender);
    void gui_saveCreatedBank_Action(BevelButton* sender);
    bool gui_listProg3_CellClick(Listbox* sender, int row);
    void gui_listProg3_Change(Listbox* sender);
    void gui_listProg3_DropObject(Listbox* sender, DragItem& item, int action);
    void gui_listProg3_Open(Listbox* sender);
    bool gui_listProg3_CellBackgroundPaint(Listbox* sender, Graphics& g, int row, int column);
    void gui_progDown_Action(BevelButton* sender);
    void gui_progUp_Action(BevelButton* sender);
    void gui_progRemove_Action(BevelButton* sender);
    void gui_progAdd_Action(BevelButton* sender);
    // The window's own controls.
    bool gui_immagineTitolo_MouseDown(ImageWell* sender, int x, int y);
    void gui_resetButton_Action(BevelButton* sender);
    bool gui_PayPalMainWindow_MouseDown(Canvas* sender, int x, int y);

    // The menu's actions; each returns true once it has handled the choice.
    bool _InfosOpenmanual_Action();
    bool _InfosAbout_Action();
    bool _InfosPreferences_Action();

    // Every tab back to its start state.
    void GUI_reset();
    // Shows the modal message window; returns once the user has closed it.
    void showMessage(const QString& title, const QString& text, int kind);
    void showMessage(const Message& message);

    // Judges a dump by its length and header; a refusal has been reported and the window reset.
    sysex::SysExFileKind controllaProgConFurbata(const FolderItem& file);
    // The same judgement without the reset: a refusal is shown and nothing else changes.
    sysex::SysExFileKind judgeDump(const FolderItem& file);
    // Replace the fat dump in App.bancoInLettura / App.fileInLettura by its repaired copy, and
    // give the user's file's bytes as they were read for it in `original` when asked.
    // False: the file is no fat dump after all, or the repair failed; it has been reported and
    // the window reset, and the load must end.
    bool correggiBank(QByteArray* original = nullptr);
    bool correggiProg(QByteArray* original = nullptr);
    // The opening of every load button: every tab reset, "Reset interface" enabled, the open
    // dialog's choice stored in `chosen`, and the check. True when the file has the `wanted`
    // size; otherwise the load has been reported (`cancelled`, `wrongKind` or the check's own
    // message) and ends.
    bool openAndCheck(FolderItem& chosen, sysex::SysExFileKind wanted, const Message& wrongKind,
                      const Message& cancelled, bool resetAfterCancel);

    // The tab on which a control stands (1 to 6), or 0 for the window's own controls.
    static int tabOf(const QWidget* control);

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    void AddMenuHandlers();
    void Event_Open();

    void bindEvents();
    void bindProgramChanger();
    void bindBankChanger();
    void bindSysExTractor();
    void bindBankSplitter();
    void bindBankList();
    void bindBankListExports();
    void bindBankCreator();
    void bindWindowControls();
    void bindLinksAndMenu();
    void showControlsOfTab(int tab);
    // The Bank Creator's list: App.percorsiProg and the tab's own record in step.
    void appendListedProgram(const FolderItem& file, const QByteArray& bytes);
    void swapListedPrograms(qsizetype upper, qsizetype moved, qsizetype neighbour);
    // What a click on a row of the Bank Creator's list gives, for any row highlighted there.
    void chooseListedRow(int row);
    // The file a Bank List export writes; Nil when the dialog was cancelled or the choice was
    // refused (and the refusal shown).
    FolderItem exportDestination(const QString& filter, const QString& defaultName);

    QWidget* content_ = nullptr;
    // What each tab with a "Go!" loaded and chose; a reset forgets them with the labels.
    TabFiles programChangerFiles_;
    TabFiles bankChangerFiles_;
    TabFiles sysexTractorFiles_;
    TabFiles bankSplitterFiles_;
    TabFiles bankListFiles_;
    BankCreatorFiles bankCreatorFiles_;
};
