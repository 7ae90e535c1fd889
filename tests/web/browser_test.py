"""The web editor in a real browser: headless Chromium, driven by Selenium
through Debian's chromedriver, opens the printed address, changes a
resolution, sees the failure of an out-of-range value beside its field,
fixes it, saves and closes; the file is then read with `pdfsettings get`.
A screenshot of the form goes to SCREENSHOT.

The form made for people, at 1280 and at 420 pixels wide: no sideways
scroll; labels, key names, descriptions and units; "Reset to default" only
where the value is not the default; the unsaved count after a change and
gone after the save; the message of an emptied field; a folded dictionary
with a member added; an OtherNamespaces element edited through its
sub-form, saved and read back with `pdfsettings get`; every control
reachable with the keyboard. Screenshots go beside SCREENSHOT
(web-form-1280.png, web-form-420.png).

Usage: browser_test.py PROGRAM SETTINGS_FILE SCREENSHOT"""

import os
import sys
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import Select, WebDriverWait

from editor_server import EditorServer

PROGRAM, SETTINGS, SCREENSHOT = sys.argv[1], sys.argv[2], sys.argv[3]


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


def row(driver, path):
    return driver.find_element(By.CSS_SELECTOR, '.row[data-path="%s"]' % path)


def save_and_close(driver):
    driver.find_element(By.ID, "save-close").click()
    WebDriverWait(driver, 20).until(lambda d: "stopped" in d.find_element(By.ID, "status").text)


class WebEditorInBrowserTest(unittest.TestCase):
    def test_change_fix_and_save_a_resolution(self):
        with EditorServer(PROGRAM, SETTINGS) as server:
            driver = browser(server.home)
            try:
                wait = WebDriverWait(driver, 20)
                driver.get(server.url)
                field = wait.until(expected_conditions.presence_of_element_located(
                    (By.CSS_SELECTOR, 'input[data-path="ColorImageResolution"]')))
                row = driver.find_element(By.CSS_SELECTOR, '.row[data-path="ColorImageResolution"]')
                failure = row.find_element(By.CSS_SELECTOR, ".failure")
                save = driver.find_element(By.ID, "save")
                # The one-time code is gone from the address.
                self.assertNotIn(server.code, driver.current_url)

                field.clear()
                field.send_keys("5000")
                wait.until(lambda d: "above the maximum 2400" in failure.text)
                self.assertFalse(save.is_enabled())

                field.clear()
                field.send_keys("450")
                wait.until(lambda d: failure.text == "" and save.is_enabled())
                driver.save_screenshot(SCREENSHOT)

                save_and_close(driver)
            finally:
                driver.quit()
            code, err = server.stop()
            self.assertEqual(code, 0, err)
            self.assertFileHolds(server, [("ColorImageResolution", "450")])

    def assertFileHolds(self, server, pairs):
        for key, expected in pairs:
            got = server.run("get", server.file, key)
            self.assertEqual((got.returncode, got.stdout.strip()), (0, expected), got.stderr)


    def form_for_people(self, width):
        with EditorServer(PROGRAM, SETTINGS) as server:
            driver = browser(server.home)
            try:
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": 1600, "deviceScaleFactor": 1, "mobile": False})
                wait = WebDriverWait(driver, 20)
                driver.get(server.url)
                field = wait.until(expected_conditions.presence_of_element_located(
                    (By.CSS_SELECTOR, 'input[data-path="ColorImageResolution"]')))
                self.assertEqual(driver.execute_script("return window.innerWidth"), width)
                no_sideways = "return document.documentElement.scrollWidth <= window.innerWidth"
                self.assertTrue(driver.execute_script(no_sideways))

                # Words, key name, hint and unit; no reset at the default.
                resolution = row(driver, "ColorImageResolution")
                self.assertEqual(resolution.find_element(By.CSS_SELECTOR, ".head label").text,
                                 "Colour image resolution")
                self.assertEqual(resolution.find_element(By.CSS_SELECTOR, ".key").text,
                                 "ColorImageResolution")
                self.assertIn("downsampled", resolution.find_element(By.CSS_SELECTOR, ".hint").text)
                self.assertEqual(resolution.find_element(By.CSS_SELECTOR, ".unit").text,
                                 "pixels per inch")
                self.assertEqual(field.get_attribute("aria-describedby"),
                                 resolution.find_element(By.CSS_SELECTOR, ".hint").get_attribute("id"))
                reset = resolution.find_element(By.XPATH, './/button[text()="Reset to default"]')
                self.assertFalse(reset.is_displayed())
                unsaved = driver.find_element(By.ID, "unsaved")
                self.assertFalse(unsaved.is_displayed())

                # A change: counted, marked, resettable; an emptied field
                # speaks of its emptiness alone.
                failure = resolution.find_element(By.CSS_SELECTOR, ".failure")
                status = driver.find_element(By.ID, "status")
                field.clear()
                field.send_keys("5000")
                wait.until(lambda d: "above the maximum 2400" in failure.text)
                self.assertTrue(reset.is_displayed())
                self.assertEqual(unsaved.text, "1 unsaved change")
                self.assertIn("unsaved", resolution.get_attribute("class"))
                field.send_keys(Keys.CONTROL, "a")
                field.send_keys(Keys.BACKSPACE)
                wait.until(lambda d: "1 problem:" in status.text)
                self.assertEqual(failure.text, "the field is empty: give a number")
                field.send_keys("300")
                wait.until(lambda d: failure.text == "" and status.text == "The settings are valid.")

                # The filter.
                search = driver.find_element(By.ID, "filter")
                search.send_keys("colour image res")
                self.assertTrue(resolution.is_displayed())
                self.assertFalse(row(driver, "Binding").is_displayed())
                search.clear()
                search.send_keys(" ")
                search.send_keys(Keys.BACKSPACE)
                self.assertTrue(row(driver, "Binding").is_displayed())

                # A folded dictionary; a member added.
                image = row(driver, "ColorImageDict")
                details = image.find_element(By.CSS_SELECTOR, "details")
                self.assertIsNone(details.get_attribute("open"))
                summary = details.find_element(By.CSS_SELECTOR, "summary")
                self.assertRegex(summary.text, r"^\d+ of 9 members in the file$")
                summary.click()
                choice = Select(details.find_element(By.CSS_SELECTOR, 'select[aria-label="Member to add"]'))
                choice.select_by_value("Columns")
                details.find_element(By.XPATH, './/button[text()="Add member"]').click()
                wait.until(lambda d: d.find_elements(By.CSS_SELECTOR, '.row[data-path="ColorImageDict/Columns"]'))
                columns = row(driver, "ColorImageDict/Columns")
                self.assertEqual(columns.find_element(By.CSS_SELECTOR, ".head label").text, "Columns")

                # An OtherNamespaces element through its sub-form.
                others = row(driver, "OtherNamespaces")
                element = others.find_element(By.CSS_SELECTOR, '.element[data-path="OtherNamespaces[0]"]')
                element.find_element(By.CSS_SELECTOR, "summary").click()
                slug = element.find_element(By.CSS_SELECTOR, 'input[data-path="OtherNamespaces[0]/IncludeSlug"]')
                self.assertEqual(row(driver, "OtherNamespaces[0]/IncludeSlug").find_element(
                    By.CSS_SELECTOR, ".head label").text, "Include slug area")
                self.assertFalse(slug.is_selected())
                slug.send_keys(Keys.SPACE)
                save = driver.find_element(By.ID, "save")
                wait.until(lambda d: unsaved.text == "3 unsaved changes" and save.is_enabled())
                self.assertTrue(driver.execute_script(no_sideways))

                # Every control is reachable with the keyboard.
                unreachable = driver.execute_script(
                    "return [...document.querySelectorAll('input, select, button, summary, textarea')]"
                    ".filter((e) => e.tabIndex < 0).length")
                self.assertEqual(unreachable, 0)
                driver.save_screenshot(os.path.join(os.path.dirname(SCREENSHOT),
                                                    "web-form-%d.png" % width))

                save.click()
                wait.until(lambda d: status.text == "Saved.")
                self.assertFalse(unsaved.is_displayed())
                self.assertEqual(driver.find_elements(By.CSS_SELECTOR, ".row.unsaved"), [])
                save_and_close(driver)
            finally:
                driver.quit()
            code, err = server.stop()
            self.assertEqual(code, 0, err)
            self.assertFileHolds(server, [("OtherNamespaces[0]/IncludeSlug", "true"),
                                          ("ColorImageResolution", "300"),
                                          ("ColorImageDict/Columns", "0")])

    def test_the_form_for_people_at_1280_pixels(self):
        self.form_for_people(1280)

    def test_the_form_for_people_at_420_pixels(self):
        self.form_for_people(420)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
