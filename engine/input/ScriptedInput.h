#pragma once
// A script of player input for headless runs and tests, one event per line:
//   TIME VERB ARGS        TIME in seconds since the start (frame time, unaffected by pauses)
//   # comment
// Verbs:
//   key NAME down|up             a key of the key map (W, Space, LeftShift, Escape, ...)
//   axis NAME VALUE              a named axis held at VALUE (-1..1) until changed
//   axis NAME release            lets the axis go: it follows its keys again
//   button NAME down|up          a named button ("Brake")
//   touch ID down|move|up X Y    a finger, in pixels from the top left
//   tap X Y                      a touch down, released in the next frame
//   tilt X Y Z                   the accelerometer, in g
//   back                         the device's back key (Escape), released in the next frame
//   send OBJECT OPERATION [ARG]  calls a named operation on the active object OBJECT (as a button would)
//   click OBJECT                 clicks the retained button on the active object OBJECT
// Object names may be quoted ("Main Camera").

#include <string>
#include <vector>

namespace qm {

struct ScriptedEvent {
  double time = 0.0;
  std::string verb;
  std::vector<std::string> args;
  int line = 0;
};

/// Parses a script. False with "FILE:LINE: problem" in `error` on the first bad line.
bool parseInputScript(const std::string& text, const std::string& fileLabel, std::vector<ScriptedEvent>& out,
                      std::string& error);

}  // namespace qm
