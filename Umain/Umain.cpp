#include "Umain/Umain.h"

#include <array>
#include <optional>
#include <limits>
#include <string>
#include <string_view>

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include "Umain/controls.h"
#include "Umain/error_box.h"
#include "Umain/log_pane.h"
#include "Umain/modal_boxes.h"
#include "Umain/screen_resolution.h"
#include "Umain/spoken_notice.h"
#include "Umain/window_fonts.h"
#include "announcement/log_confirmation.h"
#include "announcement/result_sentence.h"
#include "calc/calculation.h"
#include "calc/count_completion.h"
#include "calc/square_root.h"
#include "log/explanation.h"
#include "log/log_file.h"
#include "log/result_block.h"

namespace brokval {

TBrokval* Brokval = nullptr;

namespace {

constexpr int kClientWidth = 630;
constexpr int kClientHeight = 488;
constexpr int kStatusBarHeight = 30;

// "Gem på fil"'s dialog. Made on the first save, not with the window: a file
// dialog reads its history, loads icons and lists the working folder when it
// is made, which would slow every start, most in a large folder.
QFileDialog* NewSaveDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(QStringLiteral("SaveDialog1"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilters({QStringLiteral("text (*.txt)"), QStringLiteral("dokument (*.doc)")});
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    dialog->selectNameFilter(QStringLiteral("text (*.txt)"));
    // Replacing a file asks nothing; Qt's own dialog behaves the same on
    // every desktop and honours the default suffix.
    dialog->setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    return dialog;
}

constexpr int kButtonHeight = 25;

void Name(QWidget* w, const char* objectName) { w->setObjectName(QLatin1String(objectName)); }

// A control at its place in the design, scaled to the screen.
void Place(QWidget* w, const DesignScale& scale, const QRect& design) { w->setGeometry(scale.scaled(design)); }

Panel* NewPanel(QWidget* parent, const char* objectName, const QString& caption, const DesignScale& scale,
                const QRect& design) {
    auto* panel = new Panel(parent, caption);
    Name(panel, objectName);
    Place(panel, scale, design);
    return panel;
}

// A label sizes itself to its caption: only its corner is placed.
AutoSizeLabel* NewLabel(QWidget* parent, const char* objectName, const QString& caption, const DesignScale& scale,
                        const QPoint& corner, const QFont* ownFont = nullptr) {
    auto* label = new AutoSizeLabel(parent, caption);
    Name(label, objectName);
    if (ownFont != nullptr) label->setFont(*ownFont);
    label->move(scale.scaled(QRect(corner, QSize(0, 0))).topLeft());
    return label;
}

QLineEdit* NewCountEdit(QWidget* parent, const char* objectName, const DesignScale& scale, const QPoint& corner) {
    auto* edit = new QLineEdit(parent);
    Name(edit, objectName);
    edit->setMaxLength(std::numeric_limits<int>::max());  // any text is accepted
    Place(edit, scale, QRect(corner, QSize(70, 24)));
    return edit;
}

CommandButton* NewButton(QWidget* parent, const char* objectName, const QString& caption, const DesignScale& scale,
                         const QRect& design, const QFont* ownFont = nullptr) {
    auto* button = new CommandButton(caption, parent);
    Name(button, objectName);
    if (ownFont != nullptr) button->setFont(*ownFont);
    Place(button, scale, design);
    return button;
}

}  // namespace

// The fonts of the design at this screen's scale.
struct TBrokval::Fonts {
    QFont window;
    QFont large;
    QFont log;
    QFont explanation;
};

TBrokval::TBrokval(ModalBoxes& boxes, QWidget* parent)
    : QMainWindow(parent),
      boxes_(boxes),
      scale_(DesignScaleFor(ScreenPixelsPerInch(), [](int pixels) { return ZeroHeight(SansFont(pixels)); })) {
    setObjectName(QStringLiteral("Brokval"));
    setWindowTitle(QStringLiteral("Brokval"));

    const Fonts fonts{SansFont(scale_.windowFontPixels), SansFont(scale_.scaled(kLargeFontPixels)),
                      LogFont(scale_.scaled(kLogFontPixels)), SansFont(scale_.scaled(kExplanationFontPixels))};
    // Each parent's controls are made in the design's order, which is also
    // the order a screen reader lists them in.
    QWidget* client = buildClientArea(fonts);
    buildPanels(client, fonts);
    buildStatusBar();
    buildCountEntry(fonts);
    buildResults(fonts);
    buildCountButtons(fonts);
    buildEffectSize(fonts);
    buildLog(fonts);
    buildExplanation(fonts);
    dockPanes(client);
    setFocusOrder();
    wireCommands();
    ApplyAccessibleTexts(*this);

    // No size limits: the status bar and its grip would otherwise give the
    // window a minimum size, announced to the window manager and kept by the
    // grip itself.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    resize(scale_.scaled(kClientWidth), scale_.scaled(kClientHeight));
}

// The client area carries the window font; the status bar, its sibling,
// keeps the system's.
QWidget* TBrokval::buildClientArea(const Fonts& fonts) {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFont(fonts.window);
    setCentralWidget(client);
    return client;
}

// The counts' side and the log's side, their headings and the log's button bar.
void TBrokval::buildPanels(QWidget* client, const Fonts& fonts) {
    Panel1 = NewPanel(client, "Panel1", QString(), scale_, {0, 0, 273, 458});
    Panel2 = NewPanel(client, "Panel2", QString(), scale_, {273, 0, 357, 458});
    Panel3 = NewPanel(Panel2, "Panel3", QStringLiteral("Log"), scale_, {1, 1, 355, 41});
    Panel3->setFont(fonts.large);
    Panel4 = NewPanel(Panel1, "Panel4", QStringLiteral("Antal observationer"), scale_, {1, 1, 271, 41});
    Panel4->setFont(fonts.large);
    Panel5 = NewPanel(Panel2, "Panel5", QString(), scale_, {1, 416, 355, 41});
}

void TBrokval::buildStatusBar() {
    StatusBar1 = new QStatusBar(this);
    Name(StatusBar1, "StatusBar1");
    StatusBar1->setSizeGripEnabled(true);
    StatusBar1->setFixedHeight(kStatusBarHeight);
    auto* statusText = new QLabel(StatusNote(), StatusBar1);
    statusText->setObjectName(QStringLiteral("StatusText"));
    statusText->setTextFormat(Qt::PlainText);
    statusText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar1->addWidget(statusText, 1);
    setStatusBar(StatusBar1);
}

// The two groups' counts in a grid under their captions, and the calculate button.
void TBrokval::buildCountEntry(const Fonts& fonts) {
    Label1 = NewLabel(Panel1, "Label1", QStringLiteral("Gruppe 1     Gruppe 2"), scale_, {90, 48}, &fonts.large);
    Label2 = NewLabel(Panel1, "Label2", QStringLiteral("Kategori 1"), scale_, {8, 78});
    Label3 = NewLabel(Panel1, "Label3", QStringLiteral("Kategori 2"), scale_, {8, 108});
    Label4 = NewLabel(Panel1, "Label4", QStringLiteral("Ialt"), scale_, {8, 147});
    Edit1 = NewCountEdit(Panel1, "Edit1", scale_, {90, 75});
    Edit2 = NewCountEdit(Panel1, "Edit2", scale_, {179, 75});
    Edit3 = NewCountEdit(Panel1, "Edit3", scale_, {90, 105});
    Edit4 = NewCountEdit(Panel1, "Edit4", scale_, {179, 105});
    Edit5 = NewCountEdit(Panel1, "Edit5", scale_, {90, 144});
    Edit6 = NewCountEdit(Panel1, "Edit6", scale_, {179, 144});
    Label5 = NewLabel(Panel1, "Label5", QStringLiteral("Indtast for hver gruppe data for to af felterne"), scale_,
                      {8, 174});
    Button1 = NewButton(Panel1, "Button1", QStringLiteral("Beregn 95%  konfidensinterval for p1"), scale_,
                        {8, 196, 241, kButtonHeight});
}

// Per group and for the difference: the estimate, then its interval.
void TBrokval::buildResults(const Fonts& fonts) {
    const QFont* large = &fonts.large;
    Label6 = NewLabel(Panel1, "Label6", QStringLiteral("Gruppe 1: "), scale_, {8, 227}, large);
    Label7 = NewLabel(Panel1, "Label7", QString(), scale_, {92, 227}, large);
    Label8 = NewLabel(Panel1, "Label8", QStringLiteral("="), scale_, {8, 254}, large);
    Label9 = NewLabel(Panel1, "Label9", QString(), scale_, {55, 254}, large);
    Label10 = NewLabel(Panel1, "Label10", QString(), scale_, {160, 254}, large);
    Label11 = NewLabel(Panel1, "Label11", QStringLiteral("Gruppe 2:"), scale_, {8, 281}, large);
    Label12 = NewLabel(Panel1, "Label12", QString(), scale_, {92, 281}, large);
    Label13 = NewLabel(Panel1, "Label13", QStringLiteral("="), scale_, {8, 308}, large);
    Label14 = NewLabel(Panel1, "Label14", QString(), scale_, {55, 308}, large);
    Label15 = NewLabel(Panel1, "Label15", QString(), scale_, {160, 308}, large);
    Label16 = NewLabel(Panel1, "Label16", QStringLiteral("Forskel:"), scale_, {8, 335}, large);
    Label17 = NewLabel(Panel1, "Label17", QString(), scale_, {90, 335}, large);
    Label18 = NewLabel(Panel1, "Label18", QStringLiteral("="), scale_, {8, 362}, large);
    Label19 = NewLabel(Panel1, "Label19", QString(), scale_, {55, 362}, large);
    Label20 = NewLabel(Panel1, "Label20", QString(), scale_, {160, 362}, large);
}

void TBrokval::buildCountButtons(const Fonts& fonts) {
    Button2 = NewButton(Panel1, "Button2", QStringLiteral("Nulstil alt"), scale_, {8, 427, 89, kButtonHeight},
                        &fonts.large);
    Button3 = NewButton(Panel1, "Button3", QStringLiteral("Flyt resultat til log"), scale_,
                        {103, 427, 164, kButtonHeight}, &fonts.large);
}

// Cohen's d, between the difference's interval and the buttons; made after
// the buttons, as the design lists it.
void TBrokval::buildEffectSize(const Fonts& fonts) {
    Label21 = NewLabel(Panel1, "Label21", QStringLiteral("Cohen d ="), scale_, {8, 392}, &fonts.large);
    Label22 = NewLabel(Panel1, "Label22", QString(), scale_, {103, 392}, &fonts.large);
}

// The log pane and the buttons of its bar.
void TBrokval::buildLog(const Fonts& fonts) {
    RichEdit1 = new QPlainTextEdit(Panel2);
    Name(RichEdit1, "RichEdit1");
    Place(RichEdit1, scale_, {1, 42, 355, 374});
    RichEdit1->setFont(fonts.log);
    RichEdit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RichEdit1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEdit1->setTabChangesFocus(true);

    Button4 = NewButton(Panel5, "Button4", QStringLiteral("Gem på fil"), scale_, {126, 11, 100, kButtonHeight},
                        &fonts.large);
    Button5 = NewButton(Panel5, "Button5", QStringLiteral("Afslut"), scale_, {248, 11, 75, kButtonHeight},
                        &fonts.large);
    Button6 = NewButton(Panel5, "Button6", QStringLiteral("Forklaring"), scale_, {21, 11, 92, kButtonHeight},
                        &fonts.large);
}

// The explanation's text, hidden: it is what "Forklaring" puts into the log.
void TBrokval::buildExplanation(const Fonts& fonts) {
    RichEdit2 = new QPlainTextEdit(Panel2);
    Name(RichEdit2, "RichEdit2");
    Place(RichEdit2, scale_, {6, 309, 185, 89});
    RichEdit2->setFont(fonts.explanation);
    RichEdit2->setTabChangesFocus(true);
    QStringList explanation;
    for (const std::string_view line : ExplanationText())
        explanation << QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    RichEdit2->setPlainText(explanation.join(QLatin1Char('\n')));
    RichEdit2->hide();
}

// Panel1 keeps its width and the log pane takes what the window gives; the
// heading and the button bar keep their heights.
void TBrokval::dockPanes(QWidget* client) {
    auto* clientDock = new DockLayout(client);
    clientDock->dock(Panel1, DockLayout::Edge::Left);
    clientDock->dock(Panel2, DockLayout::Edge::Fill);
    auto* leftDock = new DockLayout(Panel1);
    leftDock->dock(Panel4, DockLayout::Edge::Top);
    auto* logDock = new DockLayout(Panel2);
    logDock->dock(Panel3, DockLayout::Edge::Top);
    logDock->dock(Panel5, DockLayout::Edge::Bottom);
    logDock->dock(RichEdit1, DockLayout::Edge::Fill);
}

// Row by row across the two groups, then the buttons, the log's bar in its
// own order, and the log pane.
void TBrokval::setFocusOrder() {
    const std::array<QWidget*, 13> focusOrder = {Edit1,   Edit2,   Edit3,   Edit4,   Edit5,   Edit6,    Button1,
                                                 Button2, Button3, Button4, Button5, Button6, RichEdit1};
    for (std::size_t i = 0; i + 1 < focusOrder.size(); ++i) setTabOrder(focusOrder[i], focusOrder[i + 1]);
}

void TBrokval::wireCommands() {
    const auto wire = [this](QPushButton* b, void (TBrokval::*command)()) {
        connect(b, &QPushButton::clicked, this, [this, command] { RunCommand(boxes_, [this, command] { (this->*command)(); }); });
    };
    wire(Button1, &TBrokval::Button1Click);
    wire(Button2, &TBrokval::Button2Click);
    wire(Button3, &TBrokval::Button3Click);
    wire(Button4, &TBrokval::Button4Click);
    wire(Button5, &TBrokval::Button5Click);
    wire(Button6, &TBrokval::Button6Click);
}

TBrokval::~TBrokval() = default;

QLineEdit* TBrokval::countField(CountField field) const {
    switch (field) {
    case CountField::Edit1: return Edit1;
    case CountField::Edit2: return Edit2;
    case CountField::Edit3: return Edit3;
    case CountField::Edit4: return Edit4;
    case CountField::Edit5: return Edit5;
    case CountField::Edit6: return Edit6;
    }
    return nullptr;
}

AutoSizeLabel* TBrokval::resultLabel(ResultLabel label) const {
    switch (label) {
    case ResultLabel::Label7: return Label7;
    case ResultLabel::Label9: return Label9;
    case ResultLabel::Label10: return Label10;
    case ResultLabel::Label12: return Label12;
    case ResultLabel::Label14: return Label14;
    case ResultLabel::Label15: return Label15;
    case ResultLabel::Label17: return Label17;
    case ResultLabel::Label19: return Label19;
    case ResultLabel::Label20: return Label20;
    case ResultLabel::Label22: return Label22;
    }
    return nullptr;
}

void TBrokval::Button1Click() {
    std::array<std::string, 6> fieldTexts;
    CountFieldTexts views;
    for (std::size_t i = 0; i < fieldTexts.size(); ++i) {
        fieldTexts[i] = countField(static_cast<CountField>(i))->text().toStdString();
        views[i] = fieldTexts[i];
    }
    const CountCompletion completion = CompleteCountTable(views);
    Counts = completion.table;
    for (std::size_t i = 0; i < completion.writeBackCount; ++i) {
        const WriteBack& writeBack = completion.writeBacks[i];
        countField(writeBack.field)->setText(QString::fromStdString(writeBack.text));
    }
    if (completion.dataEntryError) {
        boxes_.information(QStringLiteral("Information"), QString::fromLatin1(kDataEntryErrorText));
        return;
    }
    CalculateAndShow(
        Counts,
        [this] { boxes_.error(ExecutableFileName(), QString::fromLatin1(kSqrtDomainErrorText)); },
        [this](ResultLabel label, const std::string& text) { resultLabel(label)->setText(QString::fromStdString(text)); });
    if (ScreenReaderListening()) announce(ResultSentence(shownResults()));
}

void TBrokval::Button2Click() {
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) field->clear();
    // Cohen's d goes with the intervals it was computed with.
    for (AutoSizeLabel* label : {Label7, Label9, Label10, Label12, Label14, Label15, Label17, Label19, Label20, Label22})
        label->setText(QString());
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TBrokval::Button3Click() {
    const auto text = [](const QLabel* label) { return label->text().toStdString(); };
    const ResultBlockLabels labels{text(Label7),  text(Label9),  text(Label10), text(Label12), text(Label14),
                                   text(Label15), text(Label17), text(Label19), text(Label20)};
    for (const std::string& line : ResultBlock(Counts, labels)) AppendToLogPane(*RichEdit1, line);
    if (ScreenReaderListening()) announce(ResultBlockAddedSentence());
}

void TBrokval::Button4Click() {
    if (SaveDialog1 == nullptr) SaveDialog1 = NewSaveDialog(this);
    const std::optional<QString> path = boxes_.saveFileName(*SaveDialog1);
    if (!path) return;
    // The next opening starts from this name, also when saving fails.
    SaveDialog1->selectFile(*path);
    SaveLogToFile(QFile::encodeName(*path).toStdString(), LogPaneText(*RichEdit1));
}

void TBrokval::Button5Click() {
    close();
}

void TBrokval::Button6Click() {
    for (const std::string_view line : ExplanationBlock()) AppendToLogPane(*RichEdit1, line);
    if (ScreenReaderListening()) announce(ExplanationAddedSentence());
}

ResultTexts TBrokval::shownResults() const {
    ResultTexts texts;
    for (const ResultLabel label : kResultLabelsByName) texts[label] = resultLabel(label)->text().toStdString();
    return texts;
}

// A screen reader does not speak a label that changes away from the focus, so
// what a command did is said through a notification; the focus stays put.
void TBrokval::announce(std::string_view sentence) {
    if (Announcement == nullptr) Announcement = new SpokenNotice(centralWidget());
    Announcement->say(QString::fromUtf8(sentence.data(), static_cast<qsizetype>(sentence.size())));
}

}  // namespace brokval
