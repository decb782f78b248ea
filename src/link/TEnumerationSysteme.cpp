/*
 * Lists the serial ports that QSerialPortInfo reports, drops those accesPeripherique finds absent,
 * and gives each its /dev/serial/by-id link. liensParId resolves every by-id link to its canonical
 * device path so that ports can be matched to links. acces and cible answer for a single path, and
 * none of these opens a device.
 */
#include "link/TEnumerationSysteme.h"

#include "link/Peripheriques.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSerialPortInfo>

namespace {

const QString dossierParId = QStringLiteral("/dev/serial/by-id");

// Device → its by-id link. An adapter with several interfaces has one link
// per port; each names its own device.
QMap<QString, QString> liensParId()
{
    QMap<QString, QString> liens;
    const QDir dossier(dossierParId);
    const QStringList noms = dossier.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& nom : noms) {
        const QString lien = dossier.filePath(nom);
        const QString cible = QFileInfo(lien).canonicalFilePath();
        // Entries come sorted by name, so a device reached by several links keeps the first one. A
        // broken link resolves to an empty path and is skipped.
        if (!cible.isEmpty() && !liens.contains(cible)) liens.insert(cible, lien);
    }
    return liens;
}

} // namespace

std::shared_ptr<const TEnumerationPorts> TEnumerationSysteme::partagee()
{
    // A function-local static is built once, on the first call, and every caller then shares it.
    static const auto systeme = std::make_shared<const TEnumerationSysteme>();
    return systeme;
}

std::vector<TPortSysteme> TEnumerationSysteme::ports() const
{
    const QMap<QString, QString> parId = liensParId();
    std::vector<TPortSysteme> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString chemin = info.systemLocation();
        // A /dev/ttyS node whose driver found no UART behind it is no port.
        if (accesPeripherique(chemin).presence == TPresence::eAbsent) continue;
        // parId.value yields an empty string for a device with no by-id link.
        ports.push_back({chemin, info.description(), info.manufacturer(), info.serialNumber(),
                         parId.value(chemin)});
    }
    return ports;
}

TAccesPeripherique TEnumerationSysteme::acces(const QString& chemin) const
{
    return accesPeripherique(chemin);
}

QString TEnumerationSysteme::cible(const QString& chemin) const
{
    const QString canonique = QFileInfo(chemin).canonicalFilePath();
    return canonique.isEmpty() ? chemin : canonique;
}
