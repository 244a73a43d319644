# Copies MathJax's core.js from INPUT to OUTPUT with one change that keeps
# its behaviour and makes typesetting about twice as fast in our script
# engine.
#
# Every MathML node makes an attribute set of three objects, each the
# prototype of the next, and only then copies the node kind's defaults into
# the first. Our engine re-examines every object shape it knows each time a
# property is added to an object that already serves as a prototype, so
# those copies cost a walk over the whole engine per default, for every node.
# Copying the defaults before the object becomes a prototype gives the same
# objects with the same properties in the same order.
#
# The build stops when the code is not found exactly once: a new MathJax
# version must be looked at again rather than silently left slow.
#   cmake -DINPUT=... -DOUTPUT=... -P FillAttributeDefaultsFirst.cmake
set(original
    "this.global=e,this.defaults=Object.create(e),this.inherited=Object.create(this.defaults),this.attributes=Object.create(this.inherited),Object.assign(this.defaults,t)}"
)
set(reordered
    "this.global=e,this.defaults=Object.create(e),Object.assign(this.defaults,t),this.inherited=Object.create(this.defaults),this.attributes=Object.create(this.inherited)}"
)

file(READ "${INPUT}" source)
string(FIND "${source}" "${original}" first)
string(FIND "${source}" "${original}" last REVERSE)
if(first EQUAL -1 OR NOT first EQUAL last)
  message(FATAL_ERROR "${INPUT}: MathJax's attribute set is not written as expected; look at FillAttributeDefaultsFirst.cmake again")
endif()
string(REPLACE "${original}" "${reordered}" source "${source}")
file(WRITE "${OUTPUT}.part" "${source}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
