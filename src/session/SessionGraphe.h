#pragma once

#include "session/TSession.h"

class Tgraphe;

// The main graph and a session, both ways. The current curve goes back
// through the spectrum measurement (TMesureSpectre::remplaceCourbe), which
// decides whether it may: it is no part of rendAuGraphe.

// The graph's current curve, kept curves, markers and zoom into session;
// the settings are the window's. A session file holds finite numbers only:
// the points with a value that is not one are left out, and counted (the
// return value), so are such markers, and such a zoom is left out.
int prendDuGraphe(const Tgraphe& graphe, TSession& session);

// The kept curves, markers and zoom of the session in place of the graph's,
// after its current curve: whether the last kept curve is that curve's copy
// depends on it having points.
void rendAuGraphe(const TSession& session, Tgraphe& graphe);

// The same curves, point for point and bit for bit, with the same names and
// strokes, and the same markers: one may replace the other and lose nothing.
bool memesCourbes(const TSession& a, const TSession& b);
