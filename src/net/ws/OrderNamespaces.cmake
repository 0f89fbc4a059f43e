# soapcpp2 writes its namespace table in an order of its own; the service
# expects the record and message namespaces before the service namespace.
# Moves the ns1 line of every table generated in DIR behind the ns3 line.
foreach(name soapFolvexWSSoap11BindingProxy.cpp soapFolvexWSSoap11BindingService.cpp
        FolvexWSSoap11Binding.nsmap)
    set(file "${DIR}/${name}")
    file(READ "${file}" text)
    string(REGEX MATCH "[^\n]*\\{ \"ns1\", [^\n]*\n" ns1 "${text}")
    string(REGEX MATCH "[^\n]*\\{ \"ns3\", [^\n]*\n" ns3 "${text}")
    if(ns1 AND ns3)
        string(REPLACE "${ns1}${ns3}" "${ns3}${ns1}" text "${text}")
        file(WRITE "${file}" "${text}")
    endif()
endforeach()
