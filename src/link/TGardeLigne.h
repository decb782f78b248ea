#pragma once

#include <QString>

#include <memory>

struct termios;

// Holds a port for the length of a probe, on a descriptor of its own that
// is opened before the probe's and closed after it, and gives the line back
// as it found it: its settings (termios) and, where the device has them, its
// modem lines (DTR, RTS). Taking it puts an exclusive flock on the device,
// as careful programs do to say that a port is in use; a flock that another
// process already holds means the port is in use.
//
// Opening a serial device is the only way to read its settings, and the
// kernel raises DTR and RTS on opening: what is given back is the line as it
// stood once opened, which is what a program that opens it after the probe
// finds. The search never takes a port that another process has open
// (TOccupationPort), whose program would see its lines move.
class TGardeLigne {
public:
    enum class TPrise {
        ePrise,      // held, its settings read
        eOccupee,    // another process holds it (its flock, or its exclusive mode)
        eImpossible, // it does not open, or is no terminal
    };

    TGardeLigne();
    ~TGardeLigne();
    TGardeLigne(const TGardeLigne&) = delete;
    TGardeLigne& operator=(const TGardeLigne&) = delete;

    // Takes the device (any port held before is given back first).
    TPrise prend(const QString& peripherique);
    // Puts the settings and the modem lines back as they were read, then
    // closes, which drops the flock. False when they could not be put back,
    // or read back unchanged; true when nothing was held.
    bool rend();

    bool tenue() const { return fd_ >= 0; }
    // Whether the device told its modem lines (a pseudo-terminal has none).
    bool lignesModemLues() const { return modemLu_; }

private:
    int fd_ = -1;
    std::unique_ptr<termios> reglages_;
    int lignesModem_ = 0;
    bool modemLu_ = false;
};
