#pragma once

#include <functional>
#include <string_view>

#include <QAccessible>
#include <QMainWindow>

#include "Umain/design_scaling.h"
#include "calc/count_completion.h"
#include "calc/count_table.h"
#include "calc/result_texts.h"

class QFileDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace brokval {

class AutoSizeLabel;
class ModalBoxes;
class Panel;
class SpokenNotice;

// The one window: entering the counts and reading the results on the left,
// the log with its buttons on the right, a status bar along the bottom.
class TBrokval : public QMainWindow {
    Q_OBJECT

public:
    // Builds every control, laid out for the screen's resolution. Every box
    // the commands show goes through `boxes`, which must outlive the window.
    explicit TBrokval(ModalBoxes& boxes, QWidget* parent = nullptr);
    ~TBrokval() override;

    // The commands, one per button. The buttons run them through RunCommand,
    // so an exception ends up in the error box.
    void Button1Click();  // calculate
    void Button2Click();  // reset
    void Button3Click();  // move the result to the log
    void Button4Click();  // save the log
    void Button5Click();  // exit
    void Button6Click();  // append the explanation

    // How the design was scaled for this screen (identity at 120 pixels per inch).
    const DesignScale& designScale() const { return scale_; }

    // The boxes the commands show.
    ModalBoxes& boxes() const { return boxes_; }

    // The edit field of a count and the label of a result.
    QLineEdit* countField(CountField field) const;
    AutoSizeLabel* resultLabel(ResultLabel label) const;

    Panel* Panel1;
    QStatusBar* StatusBar1;
    Panel* Panel2;
    Panel* Panel3;
    Panel* Panel4;
    AutoSizeLabel* Label1;
    AutoSizeLabel* Label2;
    AutoSizeLabel* Label3;
    AutoSizeLabel* Label4;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    AutoSizeLabel* Label5;
    QPushButton* Button1;
    AutoSizeLabel* Label6;
    AutoSizeLabel* Label7;
    AutoSizeLabel* Label8;
    AutoSizeLabel* Label9;
    AutoSizeLabel* Label10;
    AutoSizeLabel* Label11;
    AutoSizeLabel* Label12;
    AutoSizeLabel* Label13;
    AutoSizeLabel* Label14;
    AutoSizeLabel* Label15;
    AutoSizeLabel* Label16;
    AutoSizeLabel* Label17;
    AutoSizeLabel* Label18;
    AutoSizeLabel* Label19;
    AutoSizeLabel* Label20;
    QPushButton* Button2;
    QPushButton* Button3;
    Panel* Panel5;
    QPlainTextEdit* RichEdit1;
    QFileDialog* SaveDialog1 = nullptr;  // made on the first press of "Gem på fil", then kept
    QPushButton* Button4;
    QPushButton* Button5;
    AutoSizeLabel* Label21;
    AutoSizeLabel* Label22;
    QPushButton* Button6;
    QPlainTextEdit* RichEdit2;

    // The counts of the last press of the calculate button; all 0 before it.
    CountTable Counts{};

    // What a screen reader speaks after a command; made at the first command
    // a reader is there to hear, so without one it never exists.
    SpokenNotice* Announcement = nullptr;
    // Whether a screen reader listens, asked after each command.
    std::function<bool()> ScreenReaderListening = &QAccessible::isActive;

private:
    // The window's parts, each made by one builder, in this order.
    struct Fonts;
    QWidget* buildClientArea(const Fonts& fonts);
    void buildPanels(QWidget* client, const Fonts& fonts);
    void buildStatusBar();
    void buildCountEntry(const Fonts& fonts);
    void buildResults(const Fonts& fonts);
    void buildCountButtons(const Fonts& fonts);
    void buildEffectSize(const Fonts& fonts);
    void buildLog(const Fonts& fonts);
    void buildExplanation(const Fonts& fonts);
    void dockPanes(QWidget* client);
    void setFocusOrder();
    void wireCommands();

    ResultTexts shownResults() const;
    void announce(std::string_view sentence);

    ModalBoxes& boxes_;
    DesignScale scale_;
};

// The application's one window, while it exists.
extern TBrokval* Brokval;

}  // namespace brokval
