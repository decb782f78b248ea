#pragma once

#include "link/TAccesPeripherique.h"

#include <QString>

// How a COM number the user picks becomes a device on Linux, and what a path
// leads to, without ever opening it.

// The usual device for a COM number when the settings name none:
// COM1-16 /dev/ttyS0-15, COM17-32 /dev/ttyUSB0-15, COM33-48 /dev/ttyACM0-15.
// Empty for any other number.
QString peripheriqueParDefaut(int numero);

// The COM numbers whose usual devices share the prefix of this device's name
// (17 to 32 for a /dev/ttyUSB device); 1 to 48 for any other device.
struct TPlageNumeros {
    int premier;
    int dernier;
};
TPlageNumeros plageDuPeripherique(const QString& chemin);

// Whether a failed access(2) or open(2) with this errno still proves that the
// port is there: held by another program (EBUSY) or refused to this user
// (EACCES, EPERM). The user must see such a port in the list, to know it exists.
bool erreurSignalePortPresent(int erreur);

// stat(2) and access(2) of the path, symbolic links followed. A serial line is
// a character device that /proc/tty/drivers gives to a serial driver or to the
// pseudo-terminals (the simulated instrument's); a /dev/ttyS node whose driver
// found no UART behind it (sysfs "type" 0) is none.
TAccesPeripherique accesPeripherique(const QString& chemin);

// The login name of the account the program runs under.
QString nomUtilisateur();
