#pragma once

#include "link/TEnumerationPorts.h"

#include <memory>

// The system's own view: QSerialPortInfo (udev) for the ports and what they
// are, /dev/serial/by-id for their stable names, stat(2), access(2),
// /proc/tty/drivers and sysfs for what a path is. No device is opened.
class TEnumerationSysteme : public TEnumerationPorts {
public:
    // The one instance the program shares.
    static std::shared_ptr<const TEnumerationPorts> partagee();

    std::vector<TPortSysteme> ports() const override;
    TAccesPeripherique acces(const QString& chemin) const override;
    QString cible(const QString& chemin) const override;
};
