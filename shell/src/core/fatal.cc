/*
 * Writes one prefixed fatal line to the given stream and flushes it at once.
 */
#include "core/fatal.h"

namespace quantrel {

void report_fatal(std::ostream& err, std::string_view message) {
  err << "quantrel: fatal: " << message << '\n' << std::flush;
}

}  // namespace quantrel
