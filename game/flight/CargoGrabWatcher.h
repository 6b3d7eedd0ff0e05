#pragma once
// A mission that follows what the magnet picks up (WreckMain): the magnet tells it each time it grabs an object.

class CargoGrabWatcher {
 public:
  /// The magnet has just grabbed an object (called once per grab, after the object is fixed to it).
  virtual void AttachCar() = 0;

 protected:
  ~CargoGrabWatcher() = default;
};
