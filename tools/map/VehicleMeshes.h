#pragma once
// The low-poly meshes of the vehicles (cars, the police car, the gangsters' saloon, the bus, the flat-bed truck, the
// ferry with its landing deck, the speedboat and the two wheels), written as assets/meshes/vehicle_<name>.obj.
// Every mesh is +z forward, +x right, y up, in metres. Road vehicles have their origin on the ground under the body's
// centre and no wheels (the wheels are their own meshes, axle along x, centred on the origin); boats have theirs 2 m
// above the waterline. Paint panels are white so that the template's colour is the paint; glass, tyres, lights,
// bumpers and markings keep their own colours.

#include <string>

namespace mapgen {

/// Writes every vehicle mesh into `meshFolder`. False with a message when a file cannot be written.
bool writeVehicleMeshes(const std::string& meshFolder, std::string& error);

}  // namespace mapgen
