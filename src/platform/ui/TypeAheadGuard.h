#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace vesk::ui {

// Keys the user typed on before a message box appeared, or while it was appearing, reach the box once it
// shows and would answer what the user has not read: a Return typed ahead after a refused key closes the
// refusal before it is seen. While the guard stands, the box takes a key only once the keyboard has
// rested `keyboardRest` since the box appeared; a key sooner is dropped and the rest starts again from
// it, so keys typed on in one run fall on nothing, however long the run. The first key after the rest
// answers the box as usual, and from then on every key does. A click is no key: it answers at once.
class TypeAheadGuard final : public QObject {
public:
    // Milliseconds from any fixed start; tests give their own clock.
    using Clock = std::function<qint64()>;
    // Quicker than anyone reads a message and answers it, slower than keys typed on in a run.
    static constexpr qint64 keyboardRest = 250;

    TypeAheadGuard(QWidget& box, Clock clock);
    ~TypeAheadGuard() override;
    TypeAheadGuard(const TypeAheadGuard&) = delete;
    TypeAheadGuard& operator=(const TypeAheadGuard&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 now() const;

    QWidget& m_box;
    Clock m_clock;
    QElapsedTimer m_timer;
    qint64 m_lastKey = 0;
    bool m_takesKeys = false;
};

} // namespace vesk::ui
