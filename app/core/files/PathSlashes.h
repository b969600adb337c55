// A path typed with forward slashes, as other systems write them, made into a
// Windows path; the two slashes of a scheme separator ("://") stay.
#pragma once

#include <string>

namespace Korvelin::App {

// Every '/' becomes '\' except the pair after a ':' ("http://"); true when anything changed.
bool FixPathSlashes(std::u16string &path);

} // namespace Korvelin::App
