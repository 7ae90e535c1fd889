#!/usr/bin/python3
"""Stands in for xdg-open and the browser it would start, in the web
editor's tests: reads the launcher file it is given, follows its
location.replace to the editor's address as a browser does (Sec-Fetch-Site
cross-site, a navigation to a document), takes the page secret from the
page and loads the form with it (after half a second, as a browser starts); then stays a second, as a browser would,
and writes what it got to $PDFSETTINGS_TEST_OPENED as JSON. The address is
never on its own command line.

Usage: fake_browser.py LAUNCHER_FILE"""

import http.client
import json
import os
import re
import sys
import time
import urllib.parse

launcher = sys.argv[1]
time.sleep(0.5)  # a browser takes a moment to start
with open(launcher) as file:
    url = re.search(r'location\.replace\("([^"]+)"\)', file.read()).group(1)
address = urllib.parse.urlsplit(url)
result = {"launcher": launcher, "url": url}
connection = http.client.HTTPConnection(address.hostname, address.port, timeout=20)
connection.request("GET", address.path + "?" + address.query, headers={
    "Sec-Fetch-Site": "cross-site", "Sec-Fetch-Mode": "navigate",
    "Sec-Fetch-Dest": "document", "Sec-Fetch-User": "?1"})
response = connection.getresponse()
page = response.read().decode()
result["page"] = response.status
result["launcher_left"] = os.path.exists(launcher)
if response.status == 200:
    secret = page.split('name="page-secret" content="')[1].split('"')[0]
    connection.request("GET", "/api/form", headers={
        "X-Page-Secret": secret, "Sec-Fetch-Site": "same-origin", "Sec-Fetch-Mode": "cors",
        "Sec-Fetch-Dest": "empty"})
    response = connection.getresponse()
    response.read()
    result["form"] = response.status
time.sleep(1)
out = os.environ["PDFSETTINGS_TEST_OPENED"]
with open(out + ".new", "w") as file:
    json.dump(result, file)
os.rename(out + ".new", out)
