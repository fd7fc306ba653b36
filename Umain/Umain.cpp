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

}  // namespace

TBrokval::TBrokval(ModalBoxes& boxes, QWidget* parent)
    : QMainWindow(parent),
      boxes_(boxes),
      scale_(DesignScaleFor(ScreenPixelsPerInch(), [](int pixels) { return ZeroHeight(SansFont(pixels)); })) {
    setObjectName(QStringLiteral("Brokval"));
    setWindowTitle(QStringLiteral("Brokval"));

    const QFont windowFont = SansFont(scale_.windowFontPixels);
    const QFont largeFont = SansFont(scale_.scaled(kLargeFontPixels));
    const QFont logFont = LogFont(scale_.scaled(kLogFontPixels));
    const QFont explanationFont = SansFont(scale_.scaled(kExplanationFontPixels));

    // The client area carries the window font; the status bar, its sibling,
    // keeps the system's.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFont(windowFont);
    setCentralWidget(client);

    const auto name = [](QWidget* w, const char* objectName) { w->setObjectName(QLatin1String(objectName)); };
    const auto place = [this](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(scale_.scaled(QRect(left, top, width, height)));
    };
    const auto panel = [&](QWidget* parent, const char* objectName, const QString& caption, int l, int t, int w,
                           int h) {
        auto* p = new Panel(parent, caption);
        name(p, objectName);
        place(p, l, t, w, h);
        return p;
    };
    const auto label = [&](QWidget* parent, const char* objectName, const QString& caption, int l, int t,
                           const QFont* ownFont) {
        auto* lab = new AutoSizeLabel(parent, caption);
        name(lab, objectName);
        if (ownFont != nullptr) lab->setFont(*ownFont);
        lab->move(scale_.scaled(QRect(l, t, 0, 0)).topLeft());
        return lab;
    };
    const auto edit = [&](const char* objectName, int l, int t) {
        auto* e = new QLineEdit(Panel1);
        name(e, objectName);
        e->setMaxLength(std::numeric_limits<int>::max());  // any text is accepted
        place(e, l, t, 70, 24);
        return e;
    };
    const auto button = [&](QWidget* parent, const char* objectName, const QString& caption, int l, int t, int w,
                            const QFont* ownFont) {
        auto* b = new CommandButton(caption, parent);
        name(b, objectName);
        if (ownFont != nullptr) b->setFont(*ownFont);
        place(b, l, t, w, 25);
        return b;
    };

    Panel1 = panel(client, "Panel1", QString(), 0, 0, 273, 458);

    StatusBar1 = new QStatusBar(this);
    name(StatusBar1, "StatusBar1");
    StatusBar1->setSizeGripEnabled(true);
    StatusBar1->setFixedHeight(kStatusBarHeight);
    auto* statusText = new QLabel(StatusNote(), StatusBar1);
    statusText->setObjectName(QStringLiteral("StatusText"));
    statusText->setTextFormat(Qt::PlainText);
    statusText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar1->addWidget(statusText, 1);
    setStatusBar(StatusBar1);

    Panel2 = panel(client, "Panel2", QString(), 273, 0, 357, 458);
    Panel3 = panel(Panel2, "Panel3", QStringLiteral("Log"), 1, 1, 355, 41);
    Panel3->setFont(largeFont);
    Panel4 = panel(Panel1, "Panel4", QStringLiteral("Antal observationer"), 1, 1, 271, 41);
    Panel4->setFont(largeFont);

    Label1 = label(Panel1, "Label1", QStringLiteral("Gruppe 1     Gruppe 2"), 90, 48, &largeFont);
    Label2 = label(Panel1, "Label2", QStringLiteral("Kategori 1"), 8, 78, nullptr);
    Label3 = label(Panel1, "Label3", QStringLiteral("Kategori 2"), 8, 108, nullptr);
    Label4 = label(Panel1, "Label4", QStringLiteral("Ialt"), 8, 147, nullptr);
    Edit1 = edit("Edit1", 90, 75);
    Edit2 = edit("Edit2", 179, 75);
    Edit3 = edit("Edit3", 90, 105);
    Edit4 = edit("Edit4", 179, 105);
    Edit5 = edit("Edit5", 90, 144);
    Edit6 = edit("Edit6", 179, 144);
    Label5 = label(Panel1, "Label5", QStringLiteral("Indtast for hver gruppe data for to af felterne"), 8, 174, nullptr);
    Button1 = button(Panel1, "Button1", QStringLiteral("Beregn 95%  konfidensinterval for p1"), 8, 196, 241, nullptr);
    Label6 = label(Panel1, "Label6", QStringLiteral("Gruppe 1: "), 8, 227, &largeFont);
    Label7 = label(Panel1, "Label7", QString(), 92, 227, &largeFont);
    Label8 = label(Panel1, "Label8", QStringLiteral("="), 8, 254, &largeFont);
    Label9 = label(Panel1, "Label9", QString(), 55, 254, &largeFont);
    Label10 = label(Panel1, "Label10", QString(), 160, 254, &largeFont);
    Label11 = label(Panel1, "Label11", QStringLiteral("Gruppe 2:"), 8, 281, &largeFont);
    Label12 = label(Panel1, "Label12", QString(), 92, 281, &largeFont);
    Label13 = label(Panel1, "Label13", QStringLiteral("="), 8, 308, &largeFont);
    Label14 = label(Panel1, "Label14", QString(), 55, 308, &largeFont);
    Label15 = label(Panel1, "Label15", QString(), 160, 308, &largeFont);
    Label16 = label(Panel1, "Label16", QStringLiteral("Forskel:"), 8, 335, &largeFont);
    Label17 = label(Panel1, "Label17", QString(), 90, 335, &largeFont);
    Label18 = label(Panel1, "Label18", QStringLiteral("="), 8, 362, &largeFont);
    Label19 = label(Panel1, "Label19", QString(), 55, 362, &largeFont);
    Label20 = label(Panel1, "Label20", QString(), 160, 362, &largeFont);
    Button2 = button(Panel1, "Button2", QStringLiteral("Nulstil alt"), 8, 427, 89, &largeFont);
    Button3 = button(Panel1, "Button3", QStringLiteral("Flyt resultat til log"), 103, 427, 164, &largeFont);

    Panel5 = panel(Panel2, "Panel5", QString(), 1, 416, 355, 41);

    RichEdit1 = new QPlainTextEdit(Panel2);
    name(RichEdit1, "RichEdit1");
    place(RichEdit1, 1, 42, 355, 374);
    RichEdit1->setFont(logFont);
    RichEdit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RichEdit1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEdit1->setTabChangesFocus(true);

    Button4 = button(Panel5, "Button4", QStringLiteral("Gem på fil"), 126, 11, 100, &largeFont);
    Button5 = button(Panel5, "Button5", QStringLiteral("Afslut"), 248, 11, 75, &largeFont);
    Label21 = label(Panel1, "Label21", QStringLiteral("Cohen d ="), 8, 392, &largeFont);
    Label22 = label(Panel1, "Label22", QString(), 103, 392, &largeFont);
    Button6 = button(Panel5, "Button6", QStringLiteral("Forklaring"), 21, 11, 92, &largeFont);

    RichEdit2 = new QPlainTextEdit(Panel2);
    name(RichEdit2, "RichEdit2");
    place(RichEdit2, 6, 309, 185, 89);
    RichEdit2->setFont(explanationFont);
    RichEdit2->setTabChangesFocus(true);
    QStringList explanation;
    for (const std::string_view line : ExplanationText())
        explanation << QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
    RichEdit2->setPlainText(explanation.join(QLatin1Char('\n')));
    RichEdit2->hide();

    // Panel1 keeps its width and the log pane takes what the window gives;
    // the heading and the button bar keep their heights.
    auto* clientDock = new DockLayout(client);
    clientDock->dock(Panel1, DockLayout::Edge::Left);
    clientDock->dock(Panel2, DockLayout::Edge::Fill);
    auto* leftDock = new DockLayout(Panel1);
    leftDock->dock(Panel4, DockLayout::Edge::Top);
    auto* logDock = new DockLayout(Panel2);
    logDock->dock(Panel3, DockLayout::Edge::Top);
    logDock->dock(Panel5, DockLayout::Edge::Bottom);
    logDock->dock(RichEdit1, DockLayout::Edge::Fill);

    // Row by row across the two groups, then the buttons, the log's bar in
    // its own order, and the log pane.
    const std::array<QWidget*, 13> focusOrder = {Edit1,   Edit2,   Edit3,   Edit4,   Edit5,   Edit6,    Button1,
                                                 Button2, Button3, Button4, Button5, Button6, RichEdit1};
    for (std::size_t i = 0; i + 1 < focusOrder.size(); ++i) setTabOrder(focusOrder[i], focusOrder[i + 1]);

    const auto wire = [this](QPushButton* b, void (TBrokval::*command)()) {
        connect(b, &QPushButton::clicked, this, [this, command] { RunCommand(boxes_, [this, command] { (this->*command)(); }); });
    };
    wire(Button1, &TBrokval::Button1Click);
    wire(Button2, &TBrokval::Button2Click);
    wire(Button3, &TBrokval::Button3Click);
    wire(Button4, &TBrokval::Button4Click);
    wire(Button5, &TBrokval::Button5Click);
    wire(Button6, &TBrokval::Button6Click);

    ApplyAccessibleTexts(*this);

    // No size limits: the status bar and its grip would otherwise give the
    // window a minimum size, announced to the window manager and kept by the
    // grip itself.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    resize(scale_.scaled(kClientWidth), scale_.scaled(kClientHeight));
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
