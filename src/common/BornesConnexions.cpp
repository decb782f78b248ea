/*
 * Holds the shared connection limits; surveilleSilence closes a silent connection with a
 * single-shot timer that each readyRead restarts.
 */
#include "common/BornesConnexions.h"

#include <QIODevice>
#include <QTimer>

#include <utility>

namespace bornes {

void surveilleSilence(QIODevice& connexion, int delaiMs, std::function<void()> ferme)
{
    auto* silence = new QTimer(&connexion);
    silence->setSingleShot(true);
    silence->setInterval(delaiMs);
    // With the timer as context, ferme cannot run once the timer, and so the connection, is gone.
    QObject::connect(silence, &QTimer::timeout, silence, std::move(ferme));
    QObject::connect(&connexion, &QIODevice::readyRead, silence, qOverload<>(&QTimer::start));
    silence->start();
}

} // namespace bornes
