#pragma once

// How a curve sounds. The defaults put a whole curve in about three seconds,
// two octaves wide (A3 to A5), which the ear follows without strain.
enum class TTimbre { carre, triangle, orgue };

struct TReglagesSon {
    double frequenceBasse = 220;  // Hz, the lowest value shown
    double frequenceHaute = 880;  // Hz, the highest
    double dureeTotale = 3;       // s, the overview of a whole curve
    double pasMaximal = 0.25;     // s, the longest a point may last
    double pasMinimal = 0.03;     // s, shorter notes blur into a glide
    double tenue = 0.8;           // share of its step a note sounds
    TTimbre timbre = TTimbre::carre;
    int frequenceEchantillonnage = 44100;
};
