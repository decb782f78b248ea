#pragma once

#include <QString>

// A serial port as the system describes it: where it is and what it is.
struct TPortSysteme {
    QString chemin;      // "/dev/ttyUSB0"
    QString description; // "FT232R USB UART"
    QString fabricant;   // "FTDI"
    QString numeroSerie;
    // Its name under /dev/serial/by-id, which follows the adapter from one
    // USB socket to another; empty for a port without one (built-in ports).
    QString parId;
};
