#pragma once

#include "link/TAccesPeripherique.h"
#include "link/TPortSysteme.h"

#include <QString>

#include <vector>

// Where the port list learns what is plugged in. Nothing here opens a device:
// opening a serial port toggles its modem lines, which resets some boards,
// and the list is rebuilt each time the user looks at it. Tests give made-up
// ports through it; TEnumerationSysteme asks the system.
class TEnumerationPorts {
public:
    virtual ~TEnumerationPorts() = default;

    // The serial ports the system knows of (pseudo-terminals are not among them).
    virtual std::vector<TPortSysteme> ports() const = 0;
    // Whether a path, symbolic links followed, leads to a serial line, and
    // whether this account may open it.
    virtual TAccesPeripherique acces(const QString& chemin) const = 0;
    // The device a path leads to once its symbolic links are followed; the
    // path itself when it leads nowhere.
    virtual QString cible(const QString& chemin) const = 0;
};
