#pragma once

#include <QString>
#include <QWidget>

namespace brokval {

// A notification that a screen reader speaks, drawn nowhere: it has no size,
// never takes the focus and is in no layout. Each say() names it by the text
// and tells the reader that it appears, and the reader speaks a notification
// the moment it appears, wherever the focus is.
class SpokenNotice : public QWidget {
    Q_OBJECT

public:
    explicit SpokenNotice(QWidget* parent);
    void say(const QString& text);
};

}  // namespace brokval
