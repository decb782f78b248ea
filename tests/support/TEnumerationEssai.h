#pragma once

#include "link/TEnumerationSysteme.h"

#include <QMap>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

// Made-up serial ports, as the system would describe adapters that are not
// plugged into this machine. A path it was not told of is looked at for
// real, so that [Ports] entries naming the tests' pseudo-terminals work.
class TEnumerationEssai : public TEnumerationSysteme {
public:
    std::vector<TPortSysteme> ports() const override { return ports_; }

    TAccesPeripherique acces(const QString& chemin) const override
    {
        const QString vise = cible(chemin);
        return acces_.contains(vise) ? acces_.value(vise) : TEnumerationSysteme::acces(chemin);
    }

    QString cible(const QString& chemin) const override
    {
        return liens_.contains(chemin) ? liens_.value(chemin) : TEnumerationSysteme::cible(chemin);
    }

    // A port appears, with its by-id name pointing at it.
    void branche(TPortSysteme port, TPresence presence = TPresence::eAccessible,
                 const QString& groupe = QStringLiteral("dialout"))
    {
        debranche(port.chemin);
        if (!port.parId.isEmpty()) liens_.insert(port.parId, port.chemin);
        acces_.insert(port.chemin, {presence, groupe});
        ports_.push_back(std::move(port));
    }

    // The port at this path goes, and its by-id name with it.
    void debranche(const QString& chemin)
    {
        std::erase_if(ports_, [&](const TPortSysteme& p) { return p.chemin == chemin; });
        for (auto i = liens_.begin(); i != liens_.end();)
            i = i.value() == chemin ? liens_.erase(i) : std::next(i);
        acces_.insert(chemin, {});
    }

private:
    std::vector<TPortSysteme> ports_;
    QMap<QString, TAccesPeripherique> acces_;
    QMap<QString, QString> liens_;
};

// Two adapters as udev describes them.
inline const QString parIdFtdi =
    QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
inline const QString parIdProlific =
    QStringLiteral("/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0");

inline TPortSysteme ftdi(const QString& chemin = QStringLiteral("/dev/ttyUSB0"))
{
    return {chemin, QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"), QStringLiteral("A50285BI"), parIdFtdi};
}

inline TPortSysteme prolific(const QString& chemin)
{
    return {chemin, QStringLiteral("USB-Serial Controller"), QStringLiteral("Prolific Technology Inc."), {},
            parIdProlific};
}
