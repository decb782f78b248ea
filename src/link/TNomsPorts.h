#pragma once

#include "common/TFichierIni.h"
#include "link/TEnumerationPorts.h"
#include "link/TEnumerationSysteme.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

// The user chooses ports by COM number, as on the instrument's leaflet; this
// class says which device each number stands for and what the port list
// shows of it.
//
// A number stands for, in this order: the device the settings file names in
// its section "Ports" ("COM7=/dev/ttyUSB0", a symbolic link as well, such as
// a /dev/serial/by-id name); else its usual Linux device
// (peripheriqueParDefaut), unless an entry already reaches that device under
// another number; else a port of the system that no number reaches otherwise
// (its usual number taken by an entry for another device, or a device outside
// the usual ranges), placed at the first free number of its range. COM49 and
// COM50 exist only through an entry.
//
// The settings file and the system are read at every call, so that an entry
// added or an adapter plugged in while the program runs counts at the next
// port list. Nothing here opens a device.
class TNomsPorts {
public:
    static constexpr int numeroMax = 50;

    // One line of the port list.
    struct TEntree {
        int numero = 0;
        // "COM17 — ttyUSB0 (FTDI FT232R USB UART, n° A50285BI)"
        QString texte;
        QString chemin;
        TPresence presence = TPresence::eAbsent;
    };

    explicit TNomsPorts(TCheminsIni cheminIni,
                        std::shared_ptr<const TEnumerationPorts> systeme = TEnumerationSysteme::partagee());

    void setSysteme(std::shared_ptr<const TEnumerationPorts> systeme);
    const TEnumerationPorts& systeme() const { return *systeme_; }

    // The device path of COM n; empty when n stands for no device.
    QString nomPort(int n) const;

    // Whether COM n is listed: its device is there, even if this account may
    // not open it or another program holds it.
    bool portExiste(int n) const;

    // The ports the user can choose, by number. The port numbered garde (one
    // just lost) is listed even when absent, marked so.
    std::vector<TEntree> liste(int garde = 0) const;

    // When the device of COM n has a /dev/serial/by-id name that the settings
    // do not give COM n yet, writes "COMn=<that name>" under "Ports" in the
    // user's file, so that the adapter keeps its number in any USB socket.
    // Throws EEcritureIni when the file cannot be written.
    void retientParId(int n) const;

    // The number an entry's text starts with ("COM17 — ..." gives 17); 0 when
    // it starts with none.
    static int numeroDe(const QString& texte);

private:
    struct TNumero {
        QString chemin;
        bool entree = false; // named under "Ports"
        int port = -1;       // index of the system's port it stands for
    };
    struct TPlan {
        std::vector<TPortSysteme> ports;
        std::array<TNumero, numeroMax + 1> numeros;
    };

    TPlan plan() const;
    void placeEntrees(TPlan& p, std::vector<bool>& atteint) const;
    static void placeParDefaut(TPlan& p, std::vector<bool>& atteint);
    static void placeLesAutres(TPlan& p, const std::vector<bool>& atteint);
    TEntree entree(const TPlan& p, int n) const;

    TCheminsIni cheminIni_;
    std::shared_ptr<const TEnumerationPorts> systeme_;
};
