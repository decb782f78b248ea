#pragma once

#include <QString>

// What a path leads to, learnt without opening it.
enum class TPresence {
    eAbsent,     // nothing there, or nothing that is a serial line
    eRefuse,     // a serial line this account may not open
    eAccessible, // a serial line this account may open (another program may hold it)
};

struct TAccesPeripherique {
    TPresence presence = TPresence::eAbsent;
    // The group whose members may open the device ("dialout"); empty when
    // membership of no group would help (the device is root's alone).
    QString groupe;
};
