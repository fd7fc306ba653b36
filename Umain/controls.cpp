#include "Umain/controls.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QWidgetItem>

#include "brokval/version.h"

namespace brokval {

Panel::Panel(QWidget* parent, const QString& caption) : QFrame(parent), caption_(caption) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void Panel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

AutoSizeLabel::AutoSizeLabel(QWidget* parent, const QString& caption) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setText(caption);
}

void AutoSizeLabel::setText(const QString& caption) {
    QLabel::setText(caption);
    fitToCaption();
}

void AutoSizeLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) fitToCaption();
}

void AutoSizeLabel::fitToCaption() {
    const QFontMetrics metrics(font());
    const QString shown = text().isEmpty() ? QStringLiteral(" ") : text();
    resize(metrics.horizontalAdvance(shown), metrics.height());
}

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Holding Enter down runs the command once.
    if (!event->isAutoRepeat()) click();
    event->accept();
}

QString StatusNote() {
    return QStringLiteral("Brokval %1 · fri software fra Brokvals udviklere").arg(QLatin1String(kBrokvalVersion));
}

std::span<const AccessibleText> AccessibleTexts() {
    static const AccessibleText texts[] = {
        {"Edit1", QStringLiteral("Gruppe 1, kategori 1"), {}},
        {"Edit2", QStringLiteral("Gruppe 2, kategori 1"), {}},
        {"Edit3", QStringLiteral("Gruppe 1, kategori 2"), {}},
        {"Edit4", QStringLiteral("Gruppe 2, kategori 2"), {}},
        {"Edit5", QStringLiteral("Gruppe 1, i alt"), {}},
        {"Edit6", QStringLiteral("Gruppe 2, i alt"), {}},
        {"Panel4", QStringLiteral("Antal observationer"), {}},
        {"Panel3", QStringLiteral("Log"), {}},
        {"RichEdit1", QStringLiteral("Log"), {}},
        {"RichEdit2", QStringLiteral("Forklaringstekst"), {}},
        {"StatusBar1", StatusNote(), {}},
        {"Label7", {}, QStringLiteral("Andel i gruppe 1 og halv bredde af 95 % konfidensintervallet")},
        {"Label9", {}, QStringLiteral("Nedre grænse af 95 % konfidensintervallet for andelen i gruppe 1")},
        {"Label10", {}, QStringLiteral("Øvre grænse af 95 % konfidensintervallet for andelen i gruppe 1")},
        {"Label12", {}, QStringLiteral("Andel i gruppe 2 og halv bredde af 95 % konfidensintervallet")},
        {"Label14", {}, QStringLiteral("Nedre grænse af 95 % konfidensintervallet for andelen i gruppe 2")},
        {"Label15", {}, QStringLiteral("Øvre grænse af 95 % konfidensintervallet for andelen i gruppe 2")},
        {"Label17", {}, QStringLiteral("Forskel mellem andelene og halv bredde af 95 % konfidensintervallet")},
        {"Label19", {}, QStringLiteral("Nedre grænse af 95 % konfidensintervallet for forskellen")},
        {"Label20", {}, QStringLiteral("Øvre grænse af 95 % konfidensintervallet for forskellen")},
        {"Label22", {}, QStringLiteral("Cohen d")},
    };
    return texts;
}

void ApplyAccessibleTexts(QWidget& window) {
    for (const AccessibleText& text : AccessibleTexts()) {
        auto* control = window.findChild<QWidget*>(QLatin1String(text.objectName));
        if (control == nullptr) continue;
        if (!text.name.isEmpty()) control->setAccessibleName(text.name);
        if (!text.description.isEmpty()) control->setAccessibleDescription(text.description);
    }
}

DockLayout::DockLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

DockLayout::~DockLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void DockLayout::dock(QWidget* child, Edge edge) {
    addChildWidget(child);
    const int extent = edge == Edge::Left ? child->width() : child->height();
    docked_.push_back({new QWidgetItem(child), edge, extent});
    invalidate();
}

void DockLayout::addItem(QLayoutItem* item) {
    docked_.push_back({item, Edge::Fill, 0});
}

QLayoutItem* DockLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? docked_[static_cast<std::size_t>(index)].item : nullptr;
}

QLayoutItem* DockLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = docked_[static_cast<std::size_t>(index)].item;
    docked_.erase(docked_.begin() + index);
    return item;
}

int DockLayout::count() const {
    return static_cast<int>(docked_.size());
}

// The window has no size limits: lowering or narrowing it cuts controls off.
QSize DockLayout::minimumSize() const {
    return {0, 0};
}

QSize DockLayout::sizeHint() const {
    return {0, 0};
}

void DockLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    QRect rest = rect;
    for (const Edge edge : {Edge::Top, Edge::Bottom, Edge::Left, Edge::Fill}) {
        for (const Docked& d : docked_) {
            if (d.edge != edge) continue;
            // A parent too small for its docked children cuts them off; it
            // never squeezes them, so they are whole again once there is room.
            QRect bounds;
            switch (edge) {
            case Edge::Top:
                bounds = {rest.left(), rest.top(), rest.width(), d.extent};
                rest.setTop(rest.top() + d.extent);
                break;
            case Edge::Bottom:
                bounds = {rest.left(), rest.bottom() + 1 - d.extent, rest.width(), d.extent};
                rest.setBottom(rest.bottom() - d.extent);
                break;
            case Edge::Left:
                bounds = {rest.left(), rest.top(), d.extent, rest.height()};
                rest.setLeft(rest.left() + d.extent);
                break;
            case Edge::Fill:
                bounds = {rest.topLeft(), rest.size().expandedTo({0, 0})};
                break;
            }
            if (QWidget* w = d.item->widget()) {
                w->setGeometry(bounds);
            } else {
                d.item->setGeometry(bounds);
            }
        }
    }
}

}  // namespace brokval
