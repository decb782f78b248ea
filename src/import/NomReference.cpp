#include "import/NomReference.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The source names who made the spectrum; the title says what it is, and
// takes the room left.
constexpr int caracteresSource = 16;
const QString tiret = QStringLiteral(" — ");

QString virguleDecimale(QString t)
{
    return t.replace(u'.', u',');
}

// Who made it, without the address or the department that follow it:
// "NIST Mass Spectrometry Data Center, Gaithersburg" is its first part.
QString premierePartie(const QString& source)
{
    const QString partie = source.section(QRegularExpression(QStringLiteral("[,;]")), 0, 0).trimmed();
    return partie.isEmpty() ? source : partie;
}

} // namespace

QString texteRaccourci(const QString& t, int caracteresMax)
{
    const QString ligne = t.simplified();
    if (ligne.size() <= caracteresMax) return ligne;
    QString debut = ligne.left(caracteresMax - 1);
    // A word cut in two reads worse than a shorter name, unless that would
    // leave too little of it.
    const qsizetype blanc = debut.lastIndexOf(u' ');
    const bool motEntier = ligne.at(debut.size()) == u' ';
    if (!motEntier && blanc >= caracteresMax / 2) debut.truncate(blanc);
    if (!debut.isEmpty() && debut.back().isHighSurrogate()) debut.chop(1);
    while (!debut.isEmpty() && QStringLiteral(" ,;:.-—(/").contains(debut.back())) debut.chop(1);
    return debut + u'…';
}

QString nomReference(const TSpectreLu& spectre, const QString& chemin, const QString& suffixe)
{
    const auto place = std::max<qsizetype>(longueurNomCourbe - suffixe.size(), caracteresSource);
    const QString source = texteRaccourci(premierePartie(QString::fromStdString(spectre.source)),
                                          static_cast<int>(std::min<qsizetype>(caracteresSource, place / 3)));
    const qsizetype placeTitre = place - (source.isEmpty() ? 0 : source.size() + tiret.size());
    const QString titre = QString::fromStdString(spectre.titre).simplified();
    const QString nom =
        texteRaccourci(titre.isEmpty() ? QFileInfo(chemin).completeBaseName() : titre, static_cast<int>(placeTitre));
    return (source.isEmpty() ? nom : nom + tiret + source) + suffixe;
}

QString texteConcentration(double c, int decimales)
{
    if (!std::isfinite(c)) return QString::number(c);
    char tampon[48];
    std::snprintf(tampon, sizeof tampon, "%.*e", decimales, c);
    const std::string s(tampon);
    const std::size_t e = s.find('e');
    std::string mantisse = s.substr(0, e);
    while (mantisse.size() > 1 && mantisse.back() == '0' && mantisse[mantisse.size() - 2] != '.') mantisse.pop_back();
    const int exposant = std::stoi(s.substr(e + 1));
    return virguleDecimale(QString::fromStdString(mantisse)) + QStringLiteral("e%1").arg(exposant);
}

QString texteTrajet(double l)
{
    return virguleDecimale(QString::number(l, 'g', 6));
}

QString suffixeEpsilon(const TConditionsEpsilon& conditions)
{
    return QStringLiteral(", ε × %1 mol/L × %2 cm")
        .arg(texteConcentration(conditions.concentration, 1), texteTrajet(conditions.trajet));
}
