// The real reading clock, on real time: its ticks go on while the handler of
// one of them waits in a nested event loop, as a reading's wait does.
#include "kinetics/TMinuterie.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace {

constexpr int periodeMs = 20;

// Runs a nested event loop for ms milliseconds, as the link's waits do.
void boucleImbriquee(int ms)
{
    QEventLoop boucle;
    QTimer::singleShot(ms, Qt::PreciseTimer, &boucle, &QEventLoop::quit);
    boucle.exec();
}

// Processes events for ms milliseconds.
void laisseTourner(int ms)
{
    QElapsedTimer chrono;
    chrono.start();
    while (chrono.elapsed() < ms) boucleImbriquee(ms - static_cast<int>(chrono.elapsed()));
}

} // namespace

// The first tick's handler waits 300 ms in a nested loop: a clock that ticks
// only once the handler has returned would give none meanwhile.
TEST(Minuterie, lesTicsContinuentSousUneAttenteImbriquee)
{
    TMinuterie minuterie;
    minuterie.setPeriode(periodeMs);
    int tics = 0;
    int ticsPendantLAttente = 0;
    bool enAttente = false;
    QObject::connect(&minuterie, &TMinuterie::tic, [&] {
        ++tics;
        if (enAttente) {
            ++ticsPendantLAttente;
            return;
        }
        if (tics > 1) return;
        enAttente = true;
        boucleImbriquee(300);
        enAttente = false;
    });
    minuterie.setActive(true);
    laisseTourner(400);
    minuterie.setActive(false);
    // 15 periods in the wait; a loaded machine may lose a few.
    EXPECT_GE(ticsPendantLAttente, 5);
    EXPECT_LE(ticsPendantLAttente, 16);
}

// Stopped, the clock gives no tick after it, not even one whose timer had
// already fired (a tick on its way is caught at several tries).
TEST(Minuterie, arreteeElleNeDonnePlusRien)
{
    TMinuterie minuterie;
    minuterie.setPeriode(periodeMs);
    bool arretee = false;
    int tics = 0;
    int ticsApres = 0;
    QObject::connect(&minuterie, &TMinuterie::tic, [&] {
        ++tics;
        ticsApres += arretee ? 1 : 0;
    });
    for (int essai = 0; essai < 4; ++essai) {
        minuterie.setActive(true);
        arretee = false;
        // The period is over before anything is processed: the timer fires
        // in this pass, and its tick may still be queued when the clock stops.
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * periodeMs));
        QCoreApplication::processEvents();
        minuterie.setActive(false);
        arretee = true;
        laisseTourner(3 * periodeMs);
    }
    EXPECT_EQ(ticsApres, 0);
    EXPECT_FALSE(minuterie.active());
}
