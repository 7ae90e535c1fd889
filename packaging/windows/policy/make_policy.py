#!/usr/bin/python3
"""Writes the Group Policy templates of the registry items the settings
component reads below HKLM\\SOFTWARE\\Norvane\\PDF Admin Settings:
pdfsettings.admx and en-US/pdfsettings.adml, beside this script.

The values are what the component reads, not what a policy editor makes by
default: the admin folder is a <text> (REG_SZ; a REG_EXPAND_SZ value is
passed over), a show/hide flag the text "0" or "1" (REG_SZ, an <enum> of
the two strings: a DWORD 0 would read as shown), and each application has
policies of its own, since the component reads one subkey per application.

Usage: make_policy.py [FOLDER]   (default: this script's folder; the
templates are committed, and tests/windows/policy_test.py checks that
this script makes them as they are)
"""
import pathlib
import sys
from xml.sax.saxutils import escape, quoteattr

ADMIN_KEY = r"SOFTWARE\Norvane\PDF Admin Settings"
SHOW_HIDE = "ShowHide"
# The applications of the component's built-in show/hide table, and the
# program's own list (pdfsettings list --app pdfsettings).
APPLICATIONS = ["Webbrel", "Vectorn", "Pagemoor", "Pixmere", "pdfsettings"]
# The presets of the built-in show/hide table.
PRESETS = [
    "PDFA DRAFT", "Standard", "Rich Content PDF", "Press Quality",
    "PDFX1a 2001", "PDFX1a 2001 JPN", "PDFX1a 2003", "PDFX1a 2003 JPN",
    "PDFX3 2002", "PDFX3 2002 JPN", "PDFX3 2003", "PDFX3 2003 JPN",
    "Oversized Pages", "PDFA1b 2005 CMYK", "PDFA1b 2005 RGB", "PDFX4 2007",
    "PDFX4 2007 JPN",
]
REVISION = "1.0"


def ident(text):
    return "".join(c if c.isalnum() else "_" for c in text)


def admx():
    out = []
    add = out.append
    add('<?xml version="1.0" encoding="utf-8"?>')
    add("<!-- Made by make_policy.py; change that script, not this file. -->")
    add('<policyDefinitions xmlns:xsd="http://www.w3.org/2001/XMLSchema" '
        'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
        f'revision="{REVISION}" schemaVersion="1.0" '
        'xmlns="http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions">')
    add('  <policyNamespaces>')
    add('    <target prefix="pdfsettings" namespace="Norvane.Policies.PDFSettings"/>')
    add('    <using prefix="windows" namespace="Microsoft.Policies.Windows"/>')
    add('  </policyNamespaces>')
    add(f'  <resources minRequiredRevision="{REVISION}"/>')
    add('  <supportedOn>')
    add('    <definitions>')
    add('      <definition name="SUPPORTED_pdfsettings" '
        'displayName="$(string.SUPPORTED_pdfsettings)"/>')
    add('    </definitions>')
    add('  </supportedOn>')
    add('  <categories>')
    add('    <category name="PDFSettings" displayName="$(string.PDFSettings)"/>')
    for app in APPLICATIONS:
        add(f'    <category name="App_{ident(app)}" '
            f'displayName="$(string.App_{ident(app)})">')
        add('      <parentCategory ref="PDFSettings"/>')
        add('    </category>')
    add('  </categories>')
    add('  <policies>')
    # The admin folder: the default value of the admin key.
    add(f'    <policy name="AdminFolder" class="Machine" '
        f'displayName="$(string.AdminFolder)" explainText="$(string.AdminFolder_Help)" '
        f'presentation="$(presentation.AdminFolder)" key={quoteattr(ADMIN_KEY)}>')
    add('      <parentCategory ref="PDFSettings"/>')
    add('      <supportedOn ref="SUPPORTED_pdfsettings"/>')
    add('      <elements>')
    add('        <text id="AdminFolder_Path" valueName="" required="true" '
        'maxLength="1023"/>')
    add('      </elements>')
    add('    </policy>')
    for app in APPLICATIONS:
        name = ident(app)
        # The name overrides: the application's subkey, settings name to new name.
        add(f'    <policy name="Overrides_{name}" class="Machine" '
            f'displayName="$(string.Overrides_{name})" '
            f'explainText="$(string.Overrides_Help)" '
            f'presentation="$(presentation.Overrides_{name})" '
            f'key={quoteattr(ADMIN_KEY + chr(92) + app)}>')
        add(f'      <parentCategory ref="App_{name}"/>')
        add('      <supportedOn ref="SUPPORTED_pdfsettings"/>')
        add('      <elements>')
        add(f'        <list id="Overrides_{name}_Names" explicitValue="true"/>')
        add('      </elements>')
        add('    </policy>')
        # The show/hide flags: one "0" or "1" per preset of the built-in table,
        # and further presets as name and flag.
        flags_key = ADMIN_KEY + "\\" + SHOW_HIDE + "\\" + app
        add(f'    <policy name="ShowHide_{name}" class="Machine" '
            f'displayName="$(string.ShowHide_{name})" '
            f'explainText="$(string.ShowHide_Help)" '
            f'presentation="$(presentation.ShowHide_{name})" '
            f'key={quoteattr(flags_key)}>')
        add(f'      <parentCategory ref="App_{name}"/>')
        add('      <supportedOn ref="SUPPORTED_pdfsettings"/>')
        add('      <elements>')
        for preset in PRESETS:
            add(f'        <enum id="ShowHide_{name}_{ident(preset)}" '
                f'valueName={quoteattr(preset)} required="true">')
            add('          <item displayName="$(string.Shown)"><value>'
                '<string>1</string></value></item>')
            add('          <item displayName="$(string.Hidden)"><value>'
                '<string>0</string></value></item>')
            add('        </enum>')
        add(f'        <list id="ShowHide_{name}_Others" explicitValue="true" '
            'additive="true"/>')
        add('      </elements>')
        add('    </policy>')
        # Without the built-in flags: the default value "0" of the subkey.
        add(f'    <policy name="NoBuiltInFlags_{name}" class="Machine" '
            f'displayName="$(string.NoBuiltInFlags_{name})" '
            f'explainText="$(string.NoBuiltInFlags_Help)" '
            f'key={quoteattr(flags_key)} valueName="">')
        add(f'      <parentCategory ref="App_{name}"/>')
        add('      <supportedOn ref="SUPPORTED_pdfsettings"/>')
        add('      <enabledValue><string>0</string></enabledValue>')
        add('      <disabledValue><delete/></disabledValue>')
        add('    </policy>')
    add('  </policies>')
    add('</policyDefinitions>')
    return "\n".join(out) + "\n"


LEFT_BEHIND = (
    "The value lies outside SOFTWARE\\Policies, where the settings component "
    "reads it: it stays when the policy is set to Not Configured or the "
    "policy object is removed. Set the policy to Disabled to remove it, or "
    "remove it with reg delete or pdfsettings config unset --machine.")


def adml():
    strings = {
        "SUPPORTED_pdfsettings": "Computers with the PDF settings component "
                                 "(pdfsettings 1.3 or later)",
        "PDFSettings": "PDF Admin Settings",
        "Shown": "Shown (\"1\")",
        "Hidden": "Hidden (\"0\")",
        "AdminFolder": "Admin settings folder",
        "AdminFolder_Help": (
            "The folder of the administrator's settings files, listed "
            "read-only before each user's own: a folder on a file share "
            "(\\\\fileserver\\presets) or on the computer (C:\\Presets), "
            "written as the default value of HKLM\\" + ADMIN_KEY + " "
            "(REG_SZ).\n\nGive the whole path: environment variables such "
            "as %PROGRAMDATA% are not expanded, and an expandable value "
            "(REG_EXPAND_SZ) is passed over.\n\n" + LEFT_BEHIND),
        "Overrides_Help": (
            "Settings files listed under another name in this application, "
            "read-only. Each line: the settings name (the file name without "
            ".joboptions) as Value name, the name to list it under as "
            "Value.\n\nWritten to the application's subkey of HKLM\\" +
            ADMIN_KEY + "; enabling the policy replaces the subkey's "
            "values.\n\n" + LEFT_BEHIND),
        "ShowHide_Help": (
            "Whether each standard preset is shown (\"1\") or hidden (\"0\") "
            "in this application's list; other presets can be added below, "
            "the preset name as Value name, 0 or 1 as Value.\n\nWritten to "
            "the application's subkey of HKLM\\" + ADMIN_KEY + "\\" +
            SHOW_HIDE + " as text (REG_SZ): a number (REG_DWORD) 0 would "
            "count as shown.\n\n" + LEFT_BEHIND),
        "NoBuiltInFlags_Help": (
            "Takes away the built-in show and hide flags of this "
            "application: every standard preset is listed as any other "
            "settings file. The default value of the application's subkey "
            "of HKLM\\" + ADMIN_KEY + "\\" + SHOW_HIDE + " is set to \"0\"; "
            "the subkey's other values, and so the flags policy of the "
            "same application, are then not read.\n\n" + LEFT_BEHIND),
    }
    for app in APPLICATIONS:
        name = ident(app)
        strings[f"App_{name}"] = f"{app}"
        strings[f"Overrides_{name}"] = f"Names of settings files in {app}"
        strings[f"ShowHide_{name}"] = f"Presets shown and hidden in {app}"
        strings[f"NoBuiltInFlags_{name}"] = (
            f"No built-in show and hide flags in {app}")
    out = []
    add = out.append
    add('<?xml version="1.0" encoding="utf-8"?>')
    add("<!-- Made by make_policy.py; change that script, not this file. -->")
    add(f'<policyDefinitionResources xmlns:xsd="http://www.w3.org/2001/XMLSchema" '
        f'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
        f'revision="{REVISION}" schemaVersion="1.0" '
        'xmlns="http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions">')
    add('  <displayName>PDF Admin Settings</displayName>')
    add('  <description>The registry items of the PDF settings component'
        '</description>')
    add('  <resources>')
    add('    <stringTable>')
    for key, text in strings.items():
        add(f'      <string id="{key}">{escape(text)}</string>')
    add('    </stringTable>')
    add('    <presentationTable>')
    add('      <presentation id="AdminFolder">')
    add('        <textBox refId="AdminFolder_Path">'
        '<label>Folder:</label></textBox>')
    add('      </presentation>')
    for app in APPLICATIONS:
        name = ident(app)
        add(f'      <presentation id="Overrides_{name}">')
        add(f'        <listBox refId="Overrides_{name}_Names">'
            'Settings names and the names to list them under</listBox>')
        add('      </presentation>')
        add(f'      <presentation id="ShowHide_{name}">')
        for preset in PRESETS:
            add(f'        <dropdownList refId="ShowHide_{name}_{ident(preset)}" '
                f'noSort="true" defaultItem="0">{escape(preset)}</dropdownList>')
        add(f'        <listBox refId="ShowHide_{name}_Others">'
            'Other presets and their flags (0 or 1)</listBox>')
        add('      </presentation>')
    add('    </presentationTable>')
    add('  </resources>')
    add('</policyDefinitionResources>')
    return "\n".join(out) + "\n"


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                          pathlib.Path(__file__).parent)
    (folder / "en-US").mkdir(parents=True, exist_ok=True)
    (folder / "pdfsettings.admx").write_text(admx(), "utf-8")
    (folder / "en-US" / "pdfsettings.adml").write_text(adml(), "utf-8")


if __name__ == "__main__":
    main()
