#pragma once
// The chart view: which part of the sky is shown, the stereographic projection
// onto the chart image, and the zone table that lets layers skip most records.
#include <array>
#include <cstdint>

namespace ardow {

// Measured once when the main window is created; constant for the run.
struct WindowGeometry {
    int16_t ClientW = 0;
    int16_t ClientH = 0;
    int16_t MidX = 0;
    int16_t MidY = 0;
    int16_t ImageW = 0;
    int16_t ImageH = 0;
};

struct Pixel {
    int16_t X = 0;
    int16_t Y = 0;
    bool operator==(const Pixel&) const = default;
};

// Real values here are always held rounded through Real48 (see R48).
struct ViewState {
    long double CenterRA = 0;   // hours
    long double CenterDec = 0;  // degrees
    int16_t FieldSize = 0;      // whole degrees
    long double HomeRA = 0;
    long double HomeDec = 0;
    int16_t HomeFieldSize = 0;
    long double CenterRARad = 0;
    long double CenterDecRad = 0;
    long double ChartScale = 0;  // pixels per unit of the projection plane
    int16_t CurrentConst = 0;
    // ZoneVisible[h][d + 9]: the node at h hours, 10*d degrees (d = -9..9) is on screen.
    bool ZoneVisible[24][19] = {};
    // GridPoints[h][d + 8]: the projected node, d = -8..8.
    Pixel GridPoints[24][17] = {};
};

constexpr long double RadPerHour = 0.261845L;
constexpr long double DegToRad = 0.017453292519943295L;

}  // namespace ardow
