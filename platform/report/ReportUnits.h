#pragma once

// Report geometry is laid out in a fixed logical unit of 1/96 inch (a "dot"),
// whatever the screen: the pixel of a report at 100 % zoom. Page sizes and
// margins are given in millimetres.
namespace ReportUnits {

constexpr double kDotsPerInch = 96.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;

constexpr double mmToDots(double mm) {
    return mm * kDotsPerInch / kMillimetresPerInch;
}
constexpr double dotsToMm(double dots) {
    return dots * kMillimetresPerInch / kDotsPerInch;
}
constexpr double pointsToDots(double points) {
    return points * kDotsPerInch / kPointsPerInch;
}

}  // namespace ReportUnits
