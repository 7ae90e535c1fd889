#!/usr/bin/python3
"""The Group Policy templates (packaging/windows/policy/) against what the
program reads and writes.

- make_policy.py makes the committed templates as they are;
- every value a policy writes is REG_SZ text (no expandable text, no
  number), and, written to a machine registry of its own, is one that
  `pdfsettings config --json` shows, from that registry, as the same
  folder, name override or show/hide flag;
- every item of `config set --machine` (from `config --help`) writes a
  key and value that a policy writes, for each application of the
  templates.

Usage: policy_test.py PROGRAM SOURCE_DIR   (runs in a temporary folder,
which is the program's HOME, XDG and registry folder)
"""
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

NS = {"p": "http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions"}
ADMIN_KEY = "SOFTWARE\\Norvane\\PDF Admin Settings"
HIVE = "HKEY_LOCAL_MACHINE"
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def reg_text(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def reg_file(path, writes):
    """writes: (key, value name, text); a .reg file of them, in order."""
    lines = ["Windows Registry Editor Version 5.00", ""]
    keys = {}
    for key, name, text in writes:
        keys.setdefault(key, []).append((name, text))
    for key, values in keys.items():
        lines.append(f"[{HIVE}\\{key}]")
        for name, text in values:
            lines.append(("@" if name == "" else reg_text(name)) + "=" +
                         reg_text(text))
        lines.append("")
    path.write_text("\r\n".join(lines), "utf-8")


def string_of(value, where):
    """The text of a <value> or <enabledValue>: a <string> only."""
    children = list(value)
    check(len(children) == 1 and children[0].tag == f"{{{NS['p']}}}string",
          f"{where}: writes something else than a REG_SZ <string>")
    return children[0].text or "" if children else ""


def policy_writes(policy):
    """What enabling policy writes, with sample data for its elements."""
    key = policy.get("key")
    name = policy.get("name")
    writes = []
    enabled = policy.find("p:enabledValue", NS)
    if enabled is not None:
        writes.append((key, policy.get("valueName"),
                       string_of(enabled, name)))
    elements = policy.find("p:elements", NS)
    for element in (list(elements) if elements is not None else []):
        tag = element.tag.split("}")[1]
        where = f"{name}/{element.get('id')}"
        element_key = element.get("key", key)
        if tag == "text":
            check(element.get("expandable") != "true",
                  f"{where}: expandable text is passed over by the component")
            writes.append((element_key, element.get("valueName"),
                           "\\\\fileserver\\presets"))
        elif tag == "enum":
            items = element.findall("p:item", NS)
            texts = [string_of(item.find("p:value", NS), where)
                     for item in items]
            check(sorted(texts) == ["0", "1"],
                  f"{where}: a flag is the text \"0\" or \"1\", not {texts}")
            # Each preset its own flag, the two in turn.
            flag = texts[len(writes) % len(texts)] if texts else "1"
            writes.append((element_key, element.get("valueName"), flag))
        elif tag == "list":
            check(element.get("explicitValue") == "true",
                  f"{where}: a list names its values (explicitValue)")
            check(element.get("expandable") != "true",
                  f"{where}: expandable text is passed over")
            if SHOW_HIDE_PART in element_key:
                writes.append((element_key, "Company Print", "0"))
            else:
                writes.append((element_key, "Standard", "Company Standard"))
        else:
            check(False, f"{where}: <{tag}> writes what the component does "
                         "not read as text")
    return writes


SHOW_HIDE_PART = ADMIN_KEY + "\\ShowHide\\"


def shown(config, key, name, text):
    """Whether config (config --json) shows the write, from the registry."""
    def from_file(item):
        return item["origin"]["kind"] == "file"
    if key == ADMIN_KEY and name == "":
        folder = config["admin_folder"]
        return folder["path"] == text and from_file(folder)
    if key.startswith(SHOW_HIDE_PART):
        application = key[len(SHOW_HIDE_PART):]
        preset = None if name == "" else name
        return any(item["application"] == application and
                   item["preset"] == preset and item["flag"] == int(text) and
                   from_file(item) for item in config["show_hide"])
    if key.startswith(ADMIN_KEY + "\\"):
        application = key[len(ADMIN_KEY) + 1:]
        return any(item["application"] == application and
                   item["name"] == name and item["new_name"] == text and
                   from_file(item) for item in config["overrides"])
    return False


def covers(policies, key, name):
    """Whether a policy writes value name of key (a list writes any name)."""
    for policy in policies:
        for write_key, write_name, _ in policy_writes(policy):
            if write_key.lower() != key.lower():
                continue
            lists = [e for e in policy.iter(f"{{{NS['p']}}}list")
                     if e.get("key", policy.get("key")) == write_key]
            if write_name == name or (lists and name != ""):
                return True
    return False


def main():
    # The test's folder goes on every way out (it holds no link out of it).
    with tempfile.TemporaryDirectory(prefix="pdfsettings-policy-") as folder:
        return check_policies(pathlib.Path(folder))


def check_policies(scratch):
    program, source = sys.argv[1], pathlib.Path(sys.argv[2])
    policy_folder = source / "packaging" / "windows" / "policy"
    made = scratch / "made"
    subprocess.run(["/usr/bin/python3", str(policy_folder / "make_policy.py"),
                    str(made)], check=True)
    for name in ("pdfsettings.admx", "en-US/pdfsettings.adml"):
        check((made / name).read_bytes() == (policy_folder / name).read_bytes(),
              f"{name} is not what make_policy.py makes; run it")
    tree = ET.parse(policy_folder / "pdfsettings.admx")
    ET.parse(policy_folder / "en-US" / "pdfsettings.adml")
    policies = tree.getroot().findall("p:policies/p:policy", NS)
    check(policies, "the templates hold no policy")

    registry = scratch / "machine.reg"
    environment = dict(os.environ, HOME=str(scratch),
                       XDG_CONFIG_HOME=str(scratch / "config"),
                       XDG_CONFIG_DIRS=str(scratch / "xdg"),
                       NORVANE_MACHINE_REGISTRY=str(registry),
                       NORVANE_USER_REGISTRY=str(scratch / "user.reg"))

    def run(*args):
        return subprocess.run([program, *args], env=environment,
                              capture_output=True, text=True)

    applications = set()
    for policy in policies:
        name = policy.get("name")
        check(policy.get("class") == "Machine", f"{name}: not a machine policy")
        writes = policy_writes(policy)
        for key, _, _ in writes:
            check(key == ADMIN_KEY or key.startswith(ADMIN_KEY + "\\"),
                  f"{name}: writes {key}, which the component does not read")
            if key.startswith(SHOW_HIDE_PART):
                applications.add(key[len(SHOW_HIDE_PART):])
        reg_file(registry, writes)
        config = json.loads(run("config", "--json").stdout)
        for key, value_name, text in writes:
            check(shown(config, key, value_name, text),
                  f"{name}: config does not show {key} [{value_name!r}] = "
                  f"{text!r} from the registry: {json.dumps(config)[:400]}")

    # Each item of config set --machine, for each application: what it
    # writes, a policy writes.
    help_text = run("config", "--help").stdout
    machine = [m.group(1) for m in re.finditer(
        r"^  ([a-z-]+(?: [A-Z0-9|-]+)*)\s+(?:.*\n\s{20,})*.*\(--machine\)",
        help_text, re.M)]
    check(len(machine) >= 4 and len(applications) >= 4,
          f"items {machine} and applications {applications} from: {help_text}")
    samples = {"DIR": "/srv/presets", "NAME": "Standard",
               "NEW-NAME": "Company Standard", "PRESET": "Standard",
               "0|1": "1", "0": "0"}
    for item in machine:
        words = item.split()
        for application in sorted(applications) if "APP" in words else [None]:
            registry.unlink(missing_ok=True)
            args = [application if w == "APP" else samples.get(w, w)
                    for w in words]
            result = run("config", "set", "--machine", *args)
            if not check(result.returncode == 0,
                         f"config set --machine {args}: {result.stderr}"):
                continue
            key = None
            for line in registry.read_text("utf-8").splitlines():
                header = re.match(r"\[HKEY_LOCAL_MACHINE\\(.*)\]$", line)
                if header:
                    key = header.group(1)
                    continue
                value = re.match(r'(@|"(?:[^"\\]|\\.)*")=', line)
                if value and key:
                    name = "" if value.group(1) == "@" else \
                        value.group(1)[1:-1].replace('\\"', '"').replace(
                            "\\\\", "\\")
                    check(covers(policies, key, name),
                          f"config set --machine {' '.join(args)} writes "
                          f"{key} [{name!r}], which no policy writes")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
