#!/usr/bin/python3
"""The pdfsettings.presets collection as an administrator runs it:
ansible-playbook on localhost against the built program, in a scratch
folder that holds HOME, the XDG folders and both registry files, every
check made on the play's result as the json callback gives it.

Usage: ansible_check.py SOURCE_FOLDER PDFSETTINGS [--docs]
  --docs: check only that ansible-doc renders each module.
"""

import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

MODULES = ["preset", "registry", "preset_info"]


class Check:
    def __init__(self):
        self.failures = 0

    def expect(self, condition, what):
        if not condition:
            print("FAILED: " + what)
            self.failures += 1
        return condition


def ansible_environment(source, scratch):
    env = dict(os.environ)
    env.update({
        "HOME": os.path.join(scratch, "home"),
        "ANSIBLE_COLLECTIONS_PATH": os.path.join(source, "integrations",
                                                 "ansible"),
        "ANSIBLE_STDOUT_CALLBACK": "ansible.posix.json",
        "ANSIBLE_LOCAL_TEMP": os.path.join(scratch, "ansible-local"),
        "ANSIBLE_REMOTE_TEMP": os.path.join(scratch, "ansible-remote"),
        "ANSIBLE_RETRY_FILES_ENABLED": "False",
        "ANSIBLE_NOCOLOR": "1",
        "ANSIBLE_CONFIG": os.path.join(scratch, "ansible.cfg"),
    })
    return env


def check_docs(source, scratch, check):
    env = ansible_environment(source, scratch)
    for module in MODULES:
        run = subprocess.run(
            ["ansible-doc", "-t", "module", "pdfsettings.presets." + module],
            env=env, cwd=scratch, capture_output=True, text=True)
        text = run.stdout
        check.expect(run.returncode == 0 and "OPTIONS" in text
                     and "EXAMPLES" in text and "RETURN VALUES" in text,
                     "ansible-doc renders %s (exit %d): %s%s"
                     % (module, run.returncode, text[:400], run.stderr))
        check.expect("O(" not in text and "V(" not in text,
                     "%s's documentation has no markup ansible-doc "
                     "leaves raw" % module)


class Playbooks:
    def __init__(self, source, program, scratch):
        self.source = source
        self.program = program
        self.scratch = scratch
        self.env = ansible_environment(source, scratch)

    def run(self, playbook, *options, extra=None):
        """The json callback's result of one ansible-playbook run."""
        variables = {"scratch": self.scratch, "pdfsettings": self.program}
        variables.update(extra or {})
        command = ["ansible-playbook", "-i", "localhost,", "-c", "local",
                   "-e", "ansible_python_interpreter=/usr/bin/python3",
                   "-e", json.dumps(variables)] + list(options) + [
                       os.path.join(self.source, "tests", "ansible",
                                    playbook)]
        run = subprocess.run(command, env=self.env, cwd=self.scratch,
                             capture_output=True, text=True)
        try:
            return json.loads(run.stdout)
        except ValueError:
            print("ansible-playbook gave no JSON (exit %d):\n%s\n%s"
                  % (run.returncode, run.stdout[-3000:], run.stderr[-3000:]))
            raise

    def program_json(self, *args):
        env = dict(os.environ)
        env.update({
            "HOME": os.path.join(self.scratch, "home"),
            "XDG_CONFIG_HOME": os.path.join(self.scratch, "home", ".config"),
            "XDG_CONFIG_DIRS": os.path.join(self.scratch, "etc-xdg"),
            "NORVANE_USER_REGISTRY": os.path.join(self.scratch, "user.reg"),
            "NORVANE_MACHINE_REGISTRY": os.path.join(self.scratch,
                                                     "machine.reg"),
        })
        run = subprocess.run([self.program] + list(args), env=env,
                             capture_output=True, text=True)
        return json.loads(run.stdout)


def stats(result):
    return result["stats"]["localhost"]


def task(result, name):
    for play in result["plays"]:
        for one in play["tasks"]:
            if one["task"]["name"] == name:
                return one["hosts"]["localhost"]
    raise KeyError(name)


def snapshot(folder):
    """Every file's bytes' digest and modification time, but Ansible's
    own temporary folders'."""
    found = {}
    for top, folders, files in os.walk(folder):
        folders[:] = [name for name in folders
                      if not name.startswith("ansible-")]
        for name in files:
            path = os.path.join(top, name)
            with open(path, "rb") as stream:
                found[path] = (hashlib.sha256(stream.read()).hexdigest(),
                               os.stat(path).st_mtime_ns)
    return found


PRESET = "The company preset in the admin folder"


def check_playbooks(source, program, scratch, check):
    books = Playbooks(source, program, scratch)
    os.makedirs(os.path.join(scratch, "home"))
    preset = os.path.join(scratch, "admin", "Company Print.joboptions")

    first = books.run("deploy.yml")
    check.expect(stats(first)["failures"] == 0 and stats(first)["changed"] == 3,
                 "the first run changes the admin folder, the preset and "
                 "the flags: %s" % stats(first))
    check.expect(os.path.exists(preset), "the first run made the preset")
    info = task(first, "What the machine has")
    names = [entry["SettingsName"] for entry in info.get("presets", [])]
    check.expect("Company Print" in names,
                 "preset_info lists the new preset: %s" % names)
    config = info.get("config", {})
    check.expect(config.get("admin_folder", {}).get("path")
                 == os.path.join(scratch, "admin"),
                 "preset_info has the admin folder that was set: %s"
                 % config.get("admin_folder"))
    hidden = sorted(entry.get("preset", entry.get("name", ""))
                    for entry in config.get("show_hide", []))
    check.expect(len(config.get("show_hide", [])) == 2,
                 "preset_info has the two show/hide flags: %s"
                 % config.get("show_hide"))

    second = books.run("deploy.yml")
    check.expect(stats(second)["failures"] == 0
                 and stats(second)["changed"] == 0,
                 "the second run is ok with 0 changed: %s" % stats(second))

    before = snapshot(scratch)
    checked = books.run("deploy.yml", "--check", extra={"resolution": 600})
    check.expect(stats(checked)["changed"] == 1
                 and task(checked, PRESET)["changed"],
                 "--check reports the preset's change: %s" % stats(checked))
    check.expect(snapshot(scratch) == before, "--check changes no byte")

    diffed = books.run("deploy.yml", "--check", "--diff",
                       extra={"resolution": 600})
    diff = task(diffed, PRESET).get("diff", {})
    check.expect("/ColorImageResolution 300" in diff.get("before", "")
                 and "/ColorImageResolution 600" in diff.get("after", ""),
                 "--diff shows the value's old and new text")
    check.expect(snapshot(scratch) == before,
                 "--check --diff changes no byte")

    invalid = books.run("deploy.yml", extra={"resolution": -5})
    failed = task(invalid, PRESET)
    check.expect(stats(invalid)["failures"] == 1 and failed.get("failed"),
                 "an invalid value fails the task: %s" % stats(invalid))
    message = failed.get("msg", "")
    check.expect("ColorImageResolution" in message
                 and "below the minimum" in message,
                 "the failure has the validator's words, naming the key: "
                 + message)
    print("The invalid value's message: " + message)
    check.expect(snapshot(scratch) == before,
                 "an invalid value writes nothing")

    absent = books.run("deploy.yml", extra={"preset_state": "absent",
                                            "registry_state": "absent"})
    check.expect(stats(absent)["failures"] == 0
                 and stats(absent)["changed"] == 3,
                 "the absent run removes the preset and the items: %s"
                 % stats(absent))
    check.expect(not os.path.exists(preset), "state: absent removed the file")
    config = books.program_json("config", "--json")
    check.expect(not config["show_hide"] and config["admin_folder"]["path"]
                 != os.path.join(scratch, "admin"),
                 "each registry item was removed: %s %s"
                 % (config["show_hide"], config["admin_folder"]))
    again = books.run("deploy.yml", extra={"preset_state": "absent",
                                           "registry_state": "absent"})
    check.expect(stats(again)["changed"] == 0,
                 "a second absent run changes nothing: %s" % stats(again))

    start = time.monotonic()
    fleet = books.run("fleet.yml")
    took = time.monotonic() - start
    made = len([name for name in os.listdir(os.path.join(scratch, "fleet"))
                if name.endswith(".joboptions")])
    check.expect(stats(fleet)["failures"] == 0 and made == 100,
                 "100 presets deployed in one run: %d files, %s"
                 % (made, stats(fleet)))
    results = task(fleet, "The presets").get("results", [])
    check.expect(sum(1 for one in results if one.get("changed")) == 100,
                 "each of the 100 presets was reported changed")
    start = time.monotonic()
    refleet = books.run("fleet.yml")
    retook = time.monotonic() - start
    results = task(refleet, "The presets").get("results", [])
    check.expect(sum(1 for one in results if one.get("changed")) == 0,
                 "the second fleet run changes none of the 100 presets")
    print("100 presets deployed in one run in %.1f s (again, unchanged: "
          "%.1f s)" % (took, retook))


def main():
    source, program = sys.argv[1], os.path.abspath(sys.argv[2])
    scratch = tempfile.mkdtemp(prefix="pdfsettings-ansible.")
    check = Check()
    try:
        if "--docs" in sys.argv[3:]:
            check_docs(source, scratch, check)
        else:
            check_playbooks(source, program, scratch, check)
    finally:
        shutil.rmtree(scratch)
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
