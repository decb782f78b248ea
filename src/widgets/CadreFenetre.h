#pragma once

#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QMainWindow;
class QObject;
class QWidget;
class TJournalMesures;

// What both acquisition windows share of their frame.

// The status line: one text across the whole width, 19 pixels high, that the
// mouse can select. Screen readers read its text as its name, and hear each
// new message; "Ligne d'état" is its description.
QLabel* ajouteLigneEtat(QMainWindow& fenetre);

// A display whose text is what matters (a message, an elapsed time, a
// reading): its accessible name is its current text, so that each change is
// announced, and what it shows is its description.
void nommeParSonTexte(QLabel& affichage, const QString& description);
void nommeParSonTexte(QLineEdit& affichage, const QString& description);

// Shows the window in front of the others, restored if it was minimised.
void metAuPremierPlan(QWidget& fenetre);

// A warning box that does not wait for its answer: shown while a measurement
// goes on, it must not hold up the points or the readings behind it. A
// window's replaceable error box (boiteEssai), when set, takes its place.
void avertitSansAttendre(QWidget& parent, const QString& texte,
                         const std::function<void(const QString&)>& boiteEssai);

// What the journal has written reaches the disk at least once a second, for
// as long as proprietaire lives.
void synchroniseChaqueSeconde(QObject& proprietaire, TJournalMesures& journal);
