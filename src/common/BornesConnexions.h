#pragma once

#include <QtGlobal>

#include <functional>

class QIODevice;

// What Lumko's local servers (the exchange channel's, the single copy's)
// allow their clients. Any process of the user's may connect to them; one
// that opened connections and said nothing would otherwise have the server
// keep every one of them for as long as it liked.
namespace bornes {

// Connections at a time: a further one is closed at once, without an answer.
constexpr int maxConnexions = 8;
// A connection on which no byte has come for this long is closed.
constexpr int delaiInactiviteMs = 5000;

// Starts the connection's silence clock: every byte that comes restarts it,
// and ferme runs once delaiMs pass without one. The clock is a child of the
// connection and goes with it.
void surveilleSilence(QIODevice& connexion, int delaiMs, std::function<void()> ferme);

} // namespace bornes
