/*
 * Maps COM numbers 1 to numeroMax onto device paths and builds the port list's lines. Each query
 * rebuilds a TPlan from the system's ports and the settings file, in three steps whose order sets
 * priority: placeEntrees places the numbers named under "Ports", placeParDefaut gives each
 * remaining number its usual device, and placeLesAutres puts every port still without a number at
 * the first free number of its range. The vector atteint, passed through the three steps, marks
 * which system ports already have a number. entree then turns one number of the plan into a list
 * line with its presence.
 */
#include "link/TNomsPorts.h"

#include "common/TFichierIni.h"
#include "link/Peripheriques.h"

#include <QRegularExpression>

#include <utility>

namespace {

const QString section = QStringLiteral("Ports");

QString cle(int n)
{
    return QStringLiteral("COM%1").arg(n);
}

// A port matches when its path is the target, or when a non-empty given name equals its by-id
// name; the first match wins, and -1 means none.
int indexDe(const std::vector<TPortSysteme>& ports, const QString& cible, const QString& nomDonne)
{
    for (std::size_t i = 0; i < ports.size(); ++i)
        if (ports[i].chemin == cible || (!nomDonne.isEmpty() && ports[i].parId == nomDonne))
            return static_cast<int>(i);
    return -1;
}

// "ttyUSB0" for /dev/ttyUSB0; any other path as it is written.
QString nomAffiche(const QString& chemin)
{
    const QString dev = QStringLiteral("/dev/");
    // Only a node directly under /dev is shortened: "/dev/serial/by-id/x" has another slash after
    // the prefix and stays whole.
    if (chemin.startsWith(dev) && !chemin.mid(dev.size()).contains(QLatin1Char('/')))
        return chemin.mid(dev.size());
    return chemin;
}

// "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0" → "FTDI FT232R USB UART A50285BI"
QString parIdLisible(const QString& parId)
{
    // Only the last path component is kept, so a full by-id path and its bare name give the same
    // text.
    QString nom = parId.section(QLatin1Char('/'), -1);
    static const QRegularExpression bus(QStringLiteral("^(usb|pci|platform)-"));
    static const QRegularExpression interface(QStringLiteral("-if[0-9]+(-port[0-9]+)?$"));
    nom.remove(bus).remove(interface);
    return nom.replace(QLatin1Char('_'), QLatin1Char(' ')).simplified();
}

// What the system says of a port, as the user may recognise it on the
// adapter's box.
QString ceQuEstLePort(const TPortSysteme& p)
{
    QStringList mots;
    // The maker is left out when the description already contains it, in any case, so it is not
    // said twice.
    if (!p.fabricant.isEmpty() && !p.description.contains(p.fabricant, Qt::CaseInsensitive))
        mots << p.fabricant;
    if (!p.description.isEmpty()) mots << p.description;
    QString texte = mots.join(QLatin1Char(' '));
    // With neither maker nor description, the readable by-id name stands alone, without the serial
    // number.
    if (texte.isEmpty() && !p.parId.isEmpty()) return parIdLisible(p.parId);
    if (!p.numeroSerie.isEmpty())
        texte += (texte.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("n° ") + p.numeroSerie;
    if (texte.isEmpty() && p.chemin.startsWith(QLatin1String("/dev/ttyS")))
        texte = QStringLiteral("port série intégré");
    return texte;
}

QString texteEntree(int n, const QString& nom, const QString& details, TPresence presence)
{
    QString texte = QStringLiteral("COM%1").arg(n);
    if (!nom.isEmpty()) texte += QStringLiteral(" — ") + nom;
    if (!details.isEmpty()) texte += QStringLiteral(" (") + details + QLatin1Char(')');
    if (presence == TPresence::eRefuse) texte += QStringLiteral(" (accès refusé)");
    if (presence == TPresence::eAbsent) texte += QStringLiteral(" (absent)");
    return texte;
}

} // namespace

TNomsPorts::TNomsPorts(TCheminsIni cheminIni, std::shared_ptr<const TEnumerationPorts> systeme)
    : cheminIni_(std::move(cheminIni))
    , systeme_(std::move(systeme))
{
}

void TNomsPorts::setSysteme(std::shared_ptr<const TEnumerationPorts> systeme)
{
    systeme_ = std::move(systeme);
}

QString TNomsPorts::nomPort(int n) const
{
    if (n <= 0) return {};
    // Numbers up to numeroMax come from the plan. Higher numbers are read straight from the
    // settings file, or fall back to the usual device.
    if (n <= numeroMax) return plan().numeros[static_cast<std::size_t>(n)].chemin;
    const QString donne = TFichierIni(cheminIni_).litChaine(section, cle(n), QString()).trimmed();
    return donne.isEmpty() ? peripheriqueParDefaut(n) : donne;
}

bool TNomsPorts::portExiste(int n) const
{
    if (n <= 0) return false;
    // A number with neither an entry nor a port is absent without asking the system.
    if (n <= numeroMax) return entree(plan(), n).presence != TPresence::eAbsent;
    return systeme_->acces(nomPort(n)).presence != TPresence::eAbsent;
}

std::vector<TNomsPorts::TEntree> TNomsPorts::liste(int garde) const
{
    const TPlan p = plan();
    std::vector<TEntree> entrees;
    for (int n = 1; n <= numeroMax; ++n) {
        TEntree e = entree(p, n);
        // garde keeps one absent number listed, such as a port lost while open.
        if (e.presence != TPresence::eAbsent || n == garde) entrees.push_back(std::move(e));
    }
    return entrees;
}

void TNomsPorts::retientParId(int n) const
{
    if (n <= 0 || n > numeroMax) return;
    const TPlan p = plan();
    const TNumero& numero = p.numeros[static_cast<std::size_t>(n)];
    // Nothing is written when no system port backs the number, when that port has no by-id name,
    // or when the entry already gives exactly that name.
    if (numero.port < 0) return;
    const QString& parId = p.ports[static_cast<std::size_t>(numero.port)].parId;
    if (parId.isEmpty() || (numero.entree && numero.chemin == parId)) return;
    TFichierIni(cheminIni_).ecritChaine(section, cle(n), parId);
}

int TNomsPorts::numeroDe(const QString& texte)
{
    // At most five digits must follow "COM" and then a non-digit or the end: "COM17 — x" gives 17,
    // while "COM123456" does not match and gives 0.
    static const QRegularExpression debut(QStringLiteral("^COM([0-9]{1,5})(?![0-9])"));
    const QRegularExpressionMatch m = debut.match(texte);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

TNomsPorts::TPlan TNomsPorts::plan() const
{
    TPlan p;
    p.ports = systeme_->ports();
    std::vector<bool> atteint(p.ports.size(), false);
    placeEntrees(p, atteint);
    placeParDefaut(p, atteint);
    placeLesAutres(p, atteint);
    return p;
}

void TNomsPorts::placeEntrees(TPlan& p, std::vector<bool>& atteint) const
{
    const TFichierIni ini(cheminIni_);
    for (int n = 1; n <= numeroMax; ++n) {
        const QString donne = ini.litChaine(section, cle(n), QString()).trimmed();
        if (donne.isEmpty()) continue;
        TNumero& numero = p.numeros[static_cast<std::size_t>(n)];
        // The entry is tied to the port its resolved target reaches, or to the port whose by-id
        // name it is.
        numero = {donne, true, indexDe(p.ports, systeme_->cible(donne), donne)};
        if (numero.port >= 0) atteint[static_cast<std::size_t>(numero.port)] = true;
    }
}

// A device reached by an entry is not offered again under its usual number:
// an adapter recorded as COM17 stays COM17 wherever it is plugged.
void TNomsPorts::placeParDefaut(TPlan& p, std::vector<bool>& atteint)
{
    for (int n = 1; n <= numeroMax; ++n) {
        TNumero& numero = p.numeros[static_cast<std::size_t>(n)];
        if (numero.entree) continue;
        numero.chemin = peripheriqueParDefaut(n);
        const int i = indexDe(p.ports, numero.chemin, {});
        // A usual device that is missing, or already reached by an entry, leaves the number with
        // its path but no port, so it lists as absent.
        if (i < 0 || atteint[static_cast<std::size_t>(i)]) continue;
        numero.port = i;
        atteint[static_cast<std::size_t>(i)] = true;
    }
}

void TNomsPorts::placeLesAutres(TPlan& p, const std::vector<bool>& atteint)
{
    for (std::size_t i = 0; i < p.ports.size(); ++i) {
        if (atteint[i]) continue;
        const TPlageNumeros plage = plageDuPeripherique(p.ports[i].chemin);
        // The port takes the first number of its range that has neither an entry nor a port; with
        // none free it gets no number.
        for (int n = plage.premier; n <= plage.dernier; ++n) {
            TNumero& numero = p.numeros[static_cast<std::size_t>(n)];
            if (numero.entree || numero.port >= 0) continue;
            numero = {p.ports[i].chemin, false, static_cast<int>(i)};
            break;
        }
    }
}

TNomsPorts::TEntree TNomsPorts::entree(const TPlan& p, int n) const
{
    const TNumero& numero = p.numeros[static_cast<std::size_t>(n)];
    TEntree e{n, {}, numero.chemin, TPresence::eAbsent};
    if (numero.entree || numero.port >= 0) e.presence = systeme_->acces(numero.chemin).presence;
    const TPortSysteme* port = numero.port >= 0 ? &p.ports[static_cast<std::size_t>(numero.port)] : nullptr;
    // The name shown is the system port's own path when one is known, so a by-id entry still shows
    // e.g. "ttyUSB0".
    e.texte = texteEntree(n, nomAffiche(port != nullptr ? port->chemin : numero.chemin),
                          port != nullptr ? ceQuEstLePort(*port) : QString(), e.presence);
    return e;
}
