#pragma once

// What a command asks of the instrument: whoever follows the link learns
// which command ended by its kind, never by reading its text.
enum class TCommande {
    eAutre,    // a command given without its kind
    eLambda,   // go to a wavelength
    eZero,     // take the zero at the wavelength set
    eLecture,  // read one absorbance
    eBlanc,    // the blank over a range
    eReglage,  // the scan's range and speed
    eBalayage, // the scan itself
};
