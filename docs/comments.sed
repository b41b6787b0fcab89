# The input filter of Doxygen (Doxyfile.in). The headers document each
# declaration with plain line comments just above it: a comment line of its
# own becomes a documentation line, read as plain text, so that its
# backslashes ("\X2\"), angle brackets ("<separator>") and at signs stay
# text and are not taken for commands or markup. Comments after code on the
# same line stay plain comments.
/^[[:space:]]*\/\/\([^/!]\|$\)/{
  s|\\|\\\\|g
  s|<|\\<|g
  s|@|\\@|g
  s|^\([[:space:]]*\)//|\1///|
}
