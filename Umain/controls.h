#pragma once

#include <vector>

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QString>

namespace brokval {

// A raised panel with a 1-pixel bevel and an optional caption centred in it.
// It never takes the focus.
class Panel : public QFrame {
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
