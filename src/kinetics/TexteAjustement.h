#pragma once

#include "maths/Ajustements.h"

#include <QLocale>
#include <QString>

#include <utility>
#include <vector>

// What a kinetics fit is called and what it says, in French and in the
// user's way with numbers.

// "Ordre 0", "Premier ordre", "Second ordre", "Vitesse initiale",
// "Automatique".
QString nomModele(TModeleCinetique modele);

// One line for the result field and the screen reader:
// « Premier ordre : k = 0,0154 ± 0,0003 s⁻¹ ; t½ = 45,0 ± 0,9 s ; A₀ = 0,812 ;
// A∞ = 0,031 ; R² = 0,9991 (38 points) ». A value with an error is rounded
// where its error's first significant digit (or two, when it is a 1) ends.
// automatique: the model chosen, followed by "(automatique)". A fit that
// could not be made says why.
QString texteAjustement(const TAjustementCinetique& ajustement, bool automatique = false,
                        const QLocale& locale = QLocale());

// The fit as private JCAMP-DX labels ("$FIT MODEL", "$FIT K", "$FIT K
// ERROR", "$FIT R2"...), numbers with "." as separator; none when there is
// no fit.
std::vector<std::pair<const char*, QString>> notesJcampAjustement(const TAjustementCinetique& ajustement);

// The same as rows "name TAB value TAB error" (CR LF), for a spreadsheet.
QString tableauAjustement(const TAjustementCinetique& ajustement, const QLocale& locale = QLocale());
