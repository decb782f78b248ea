#include "kinetics/TMinuterie.h"

#include <QMetaObject>

TMinuterie::TMinuterie(QObject* parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TMinuterie::transmet);
}

void TMinuterie::setPeriode(int ms)
{
    if (ms == periode_) return;
    periode_ = ms;
    if (active_) lance(periode_);
}

void TMinuterie::setActive(bool active)
{
    if (active == active_) return;
    active_ = active;
    if (active_)
        lance(periode_);
    else
        arrete();
}

void TMinuterie::lance(int ms)
{
    timer_.start(ms);
}

void TMinuterie::arrete()
{
    timer_.stop();
}

// Qt never delivers a timer's event again while that timer's handler is still
// running, and a tick's handler waits for its reading in a nested event loop:
// called from here, one reading left unanswered would stop the clock, and
// with it the bound that abandons the reading and the end of the run. The
// tick goes through the event queue instead, so the timer's handler returns
// at once and its next events come inside any wait. One tick at most waits in
// the queue; one still there when the clock stops is dropped.
void TMinuterie::transmet()
{
    if (ticEnFile_) return;
    ticEnFile_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            ticEnFile_ = false;
            if (active_) Q_EMIT tic();
        },
        Qt::QueuedConnection);
}
