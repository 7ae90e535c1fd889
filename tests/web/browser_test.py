"""The web editor in a real browser: headless Chromium, driven by Selenium
through Debian's chromedriver, opens the launcher file the program gives
its browser (through a stand-in xdg-open that records it), follows it to
the editor's page, changes a resolution, sees the failure of an out-of-range value beside its field,
fixes it, saves and closes; the file is then read with `pdfsettings get`.
A screenshot of the form goes to SCREENSHOT.

Usage: browser_test.py PROGRAM SETTINGS_FILE SCREENSHOT"""

import os
import sys
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import WebDriverWait

from editor_server import EditorServer, wait_until

PROGRAM, SETTINGS, SCREENSHOT = sys.argv[1], sys.argv[2], sys.argv[3]
RECORD_OPENED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "record_opened.sh")


def browser(home):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", "--user-data-dir=" + os.path.join(home, "chromium"),
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--no-first-run", "--disable-gpu",
                     "--window-size=1280,2000"]:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    # Debian's driver, named, so that Selenium looks nothing up.
    service = Service("/usr/bin/chromedriver", env={"HOME": home, "PATH": "/usr/bin:/bin"})
    return webdriver.Chrome(service=service, options=options)


class WebEditorInBrowserTest(unittest.TestCase):
    def test_change_fix_and_save_a_resolution(self):
        with EditorServer(PROGRAM, SETTINGS, browser=RECORD_OPENED,
                          env={"PDFSETTINGS_TEST_OPENED": "opened"}) as server:
            opened = os.path.join(server.folder, "opened")
            self.assertTrue(wait_until(lambda: os.path.exists(opened)))
            with open(opened) as file:
                launcher = file.read().strip()
            # The browser is given a private file's path, not the code.
            self.assertNotIn(server.code, launcher)
            self.assertEqual(os.stat(launcher).st_mode & 0o777, 0o600)
            self.assertEqual(os.stat(os.path.dirname(launcher)).st_mode & 0o777, 0o700)
            driver = browser(server.home)
            try:
                wait = WebDriverWait(driver, 20)
                driver.get("file://" + launcher)
                field = wait.until(expected_conditions.presence_of_element_located(
                    (By.CSS_SELECTOR, 'input[data-path="ColorImageResolution"]')))
                row = driver.find_element(By.CSS_SELECTOR, '.row[data-path="ColorImageResolution"]')
                failure = row.find_element(By.CSS_SELECTOR, ".failure")
                save = driver.find_element(By.ID, "save")
                # The one-time code is gone from the address, and the
                # launcher that held it from the disk.
                self.assertNotIn(server.code, driver.current_url)
                self.assertEqual(driver.current_url,
                                 "http://127.0.0.1:%d/" % server.port)
                self.assertFalse(os.path.exists(launcher))

                field.clear()
                field.send_keys("5000")
                wait.until(lambda d: "above the maximum 2400" in failure.text)
                self.assertFalse(save.is_enabled())

                field.clear()
                field.send_keys("450")
                wait.until(lambda d: failure.text == "" and save.is_enabled())
                driver.save_screenshot(SCREENSHOT)

                driver.find_element(By.ID, "save-close").click()
                wait.until(lambda d: "stopped" in d.find_element(By.ID, "status").text)
            finally:
                driver.quit()
            code, err = server.stop()
            self.assertEqual(code, 0, err)
            got = server.run("get", server.file, "ColorImageResolution")
            self.assertEqual((got.returncode, got.stdout.strip()), (0, "450"), got.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
