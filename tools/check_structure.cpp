// check_structure [ROOT]: checks that the source tree at ROOT (default: the current folder) keeps its walls (see
// tools/structure/StructureCheck.h). Prints every include that breaks one and exits 1; exits 0 when none does, 2 when
// the check cannot be made (no engine/ folder or no engine/modules.txt).
#include <iostream>

#include "tools/structure/StructureCheck.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: check_structure [ROOT]\n";
    return 2;
  }
  const qm::structure::Report report = qm::structure::check(argc == 2 ? argv[1] : ".");
  (report.ok() ? std::cout : std::cerr) << qm::structure::format(report);
  if (!report.errors.empty()) return 2;
  return report.violations.empty() ? 0 : 1;
}
