# AddressSanitizer and UndefinedBehaviorSanitizer on every object and program
# made after this is included, GoogleTest included, so that no report is lost
# at a boundary; the first report ends the program with a failure. The
# sanitized build and the fuzz build include it before their first target.
set(sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${sanitize_flags})
add_link_options(${sanitize_flags})
