"""Prints what Orca said, one utterance a line, from its debug log; the lines of a long utterance are
joined with ' | '. Usage: speech_log.py LOG"""
import re
import sys

# Orca logs an utterance as SPEECH OUTPUT: '<text>'<voice settings>, and indents the further lines of
# a text of several lines; the tty it writes through ends lines with \r\n.
UTTERANCE = re.compile(r" - SPEECH OUTPUT: '(.*?)' ?\{", re.DOTALL)
CONTINUATION = re.compile(r"\n {18}")

with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
    text = log.read().replace("\r", "")
for utterance in UTTERANCE.findall(text):
    print(CONTINUATION.sub(" | ", utterance))
