# The scripting socket's request parser: what the running program accepts
# from another start over its local socket, and the reply a start reads back.
# Seed corpus: fuzz/corpus/instancerequest/
slidemill_fuzzer(instancerequest_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/instancerequest.cpp ${PROJECT_SOURCE_DIR}/Slidemill/commands/InstanceRequest.cpp
  DEPS Qt6::Core)
target_include_directories(instancerequest_fuzzer PRIVATE ${PROJECT_SOURCE_DIR}/Slidemill)
