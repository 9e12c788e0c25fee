# The warnings that our own code builds without, an error each: every target
# of ours links morivane_warnings. GoogleTest's code is not ours and does not.
add_library(morivane_warnings INTERFACE)
target_compile_options(morivane_warnings INTERFACE -Wall -Wextra -Werror)
