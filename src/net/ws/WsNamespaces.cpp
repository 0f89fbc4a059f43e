// The engine library looks up one global namespace table; it is the web
// service's, in the same order as the client class installs it.
#include "FolvexWSSoap11Binding.nsmap"
