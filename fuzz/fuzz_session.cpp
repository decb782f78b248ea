// Any file opened as a session: either a session within the bounds, every
// value finite and every curve no longer than a curve holds, or a refusal
// that names the file. The file is a real one, as the window reads it.
#include "session/LectureSession.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <unistd.h>

namespace {

bool courbeValide(const Tdonnees& c)
{
    if (c.nombre < 0 || c.nombre > tailleVecteur) return false;
    for (std::size_t k = 0; k < static_cast<std::size_t>(c.nombre); ++k)
        if (!std::isfinite(c.X[k]) || !std::isfinite(c.A[k]) || !std::isfinite(c.T[k])) return false;
    return true;
}

void verifie(const TSession& s)
{
    if (!courbeValide(s.courante) || s.conservees.size() > static_cast<std::size_t>(session::conserveesMax)) std::abort();
    for (const Tdonnees& c : s.conservees)
        if (!courbeValide(c)) std::abort();
    for (const Trepere& r : s.reperes)
        if (!std::isfinite(r.Valeur)) std::abort();
    const TReglagesSession& r = s.reglages;
    if (r.debut < session::lambdaMin || r.fin > session::lambdaMax || r.vitesse < 0 || r.vitesse > session::vitesseMax)
        std::abort();
    if (s.zoom && !(s.zoom->xMax > s.zoom->xMin && s.zoom->yMax > s.zoom->yMin)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    static const QString chemin = QDir::tempPath() + QStringLiteral("/fuzz-session-%1.lumko").arg(::getpid());
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    if (f.write(reinterpret_cast<const char*>(donnees), static_cast<qint64>(taille)) != static_cast<qint64>(taille))
        std::abort();
    f.close();
    const TSessionLue lue = lisSession(chemin);
    if (lue.session) {
        if (!lue.erreur.isEmpty()) std::abort();
        verifie(*lue.session);
    } else if (!lue.erreur.startsWith(QStringLiteral("Le fichier « "))) {
        std::abort();
    }
    return 0;
}
