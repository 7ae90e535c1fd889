#!/bin/sh
# Stands in for xdg-open in the web editor's tests: writes the one argument
# it is given, the file the browser is to open, to $PDFSETTINGS_TEST_OPENED.
printf '%s\n' "$*" > "$PDFSETTINGS_TEST_OPENED.new"
mv "$PDFSETTINGS_TEST_OPENED.new" "$PDFSETTINGS_TEST_OPENED"
