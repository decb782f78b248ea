#pragma once

// A part of the graph the user chose to look at, in the units of the abscissa
// and of the ordinate shown when it was chosen (transmittance or not). The
// window's own frame stays underneath, untouched: leaving the zoom goes back
// to it, and the window may change it meanwhile.
struct TZoom {
    double xMin = 0;
    double xMax = 1;
    double yMin = 0;
    double yMax = 1;
    bool transmittance = false;
};
