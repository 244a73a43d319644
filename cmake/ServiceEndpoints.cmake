# Addresses of the two analytics endpoints, build settings like the service
# identifiers in Slidemill/foundation and empty by default: an empty address
# means that service is not created, so nothing is sent or stored. Only https,
# or plain http to this machine, is accepted. The values are never printed.
set(SLIDEMILL_KEEN_API_URL "" CACHE STRING
  "Address the outside analytics service's events are posted to (https; empty: service off)")
set(SLIDEMILL_COLLECTOR_URL "" CACHE STRING
  "Address of the program's own collector, before /events (https; empty: collector off)")
foreach(var SLIDEMILL_KEEN_API_URL SLIDEMILL_COLLECTOR_URL)
  # No quote, backslash or white space: the value is written into a C++ string.
  set(url_chars "[A-Za-z0-9._~:/?#@!$&'()*+,;=%-]")
  set(loopback "(127\\.0\\.0\\.1|localhost|\\[::1\\])(:[0-9]+)?(/${url_chars}*)?")
  if(NOT "${${var}}" STREQUAL ""
     AND NOT "${${var}}" MATCHES "^https://[A-Za-z0-9.-]+(:[0-9]+)?(/${url_chars}*)?$"
     AND NOT "${${var}}" MATCHES "^http://${loopback}$")
    message(FATAL_ERROR "${var} must be an https address, or http to 127.0.0.1, localhost or [::1]")
  endif()
endforeach()
