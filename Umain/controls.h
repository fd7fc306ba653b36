#pragma once

#include <span>
#include <vector>

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QString>

namespace brokval {

// A raised panel with a 1-pixel bevel and an optional caption centred in it.
// It never takes the focus. Screen readers know it as a heading when it has a
// caption, else as a group (InstallAccessibleRoles).
class Panel : public QFrame {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent, const QString& caption = QString());
    const QString& caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

// A label that sizes itself to its caption on one line: as wide as the text
// (one space when empty) and as high as its font's line. Plain text, so no
// character is ever taken as an access key.
class AutoSizeLabel : public QLabel {
public:
    AutoSizeLabel(QWidget* parent, const QString& caption);
    // Hides QLabel::setText so that every caption change resizes the label.
    void setText(const QString& caption);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToCaption();
};

// A push button that Enter (Return or the keypad's) presses as Space does, as
// on the desktops our users come from: it clicks, so the command runs exactly
// as for a mouse click. It is never a default button, so Enter anywhere else
// in the window presses nothing and no button is drawn as the default.
class CommandButton : public QPushButton {
public:
    CommandButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The status bar's note: who makes Brokval, and which version this is.
QString StatusNote();

// What a screen reader says for a control besides what is drawn, by the
// control's object name: a name for the controls that show none of their own
// (the count fields, the panels whose caption is painted, the log pane, the
// status bar), and a description of the value a result label shows, whose
// name is the value itself. An empty name leaves the control's own text.
struct AccessibleText {
    const char* objectName;
    QString name;
    QString description;
};
std::span<const AccessibleText> AccessibleTexts();

// Gives each control below `window` its accessible texts.
void ApplyAccessibleTexts(QWidget& window);

// Docks children to the edges of their parent's inner area (inside its
// bevel), in the order top, bottom, left, then the rest: each docked child
// keeps the height (top, bottom) or width (left) it had when it was docked
// and stretches the other way, however small the parent has been in between.
// Children not in the layout keep their place and size.
class DockLayout : public QLayout {
public:
    enum class Edge { Top, Bottom, Left, Fill };

    explicit DockLayout(QWidget* parent);
    ~DockLayout() override;

    void dock(QWidget* child, Edge edge);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Docked {
        QLayoutItem* item;
        Edge edge;
        int extent;  // the kept height or width
    };
    std::vector<Docked> docked_;
};

}  // namespace brokval
