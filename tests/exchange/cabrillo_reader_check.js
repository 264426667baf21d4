// SPDX-License-Identifier: GPL-3.0-or-later

'use strict';
// Has a third-party Cabrillo reader (the npm package cabrillo) read the 3.0
// files our writer made from the fixture logs, and checks the header and
// every field of every QSO line as it reads them, and that a blank row is
// left out without touching its neighbours; then a listener's file, whose
// QSO lines hold the correspondent and the station heard.
//
// usage: node cabrillo_reader_check.js READER_DIR NORMAL_LOG WITH_BLANK_LOG EXPECTED_JSON
//            LISTENER_LOG LISTENER_EXPECTED_JSON

const assert = require('assert');
const fs = require('fs');
const path = require('path');

const [readerDir, normalPath, withBlankPath, expectedPath, listenerPath,
    listenerExpectedPath] = process.argv.slice(2);
if (!listenerExpectedPath) {
    console.error('usage: node cabrillo_reader_check.js READER_DIR NORMAL_LOG WITH_BLANK_LOG EXPECTED_JSON ' +
        'LISTENER_LOG LISTENER_EXPECTED_JSON');
    process.exit(2);
}

const readerPath = path.join(path.resolve(readerDir), 'node_modules', 'cabrillo');
const { cabrilloToObject } = require(readerPath);
const readerVersion = require(path.join(readerPath, 'package.json')).version;
const expected = JSON.parse(fs.readFileSync(expectedPath, 'utf8'));
const listenerExpected = JSON.parse(fs.readFileSync(listenerExpectedPath, 'utf8'));

// The fields of a QSO line in their order. The reader takes each from its
// columns and squeezes out the blanks inside, so an exchange of code and
// county ("001 B ") comes back as "001B".
const FIELDS = ['freq', 'mo', 'date', 'time', 'sentcall', 'sentrst', 'sentexch',
    'rcvdcall', 'rcvdrst', 'rcvdexch'];

function check(file, wantedQsos, expected) {
    const log = cabrilloToObject(fs.readFileSync(file, 'latin1'));
    const header = Object.keys(expected.header);
    assert.deepStrictEqual(Object.keys(log).sort(), [...header, 'SOAPBOX', 'QSO'].sort(),
        `${file}: the header tags`);
    // The reader splits lines at LF alone, so every header value it gives
    // ends in the CR of our CR LF.
    for (const tag of header) {
        assert.strictEqual(log[tag], `${expected.header[tag]}\r`, `${file}: ${tag}`);
    }
    assert.deepStrictEqual(log.SOAPBOX.map(s => s.SOAPBOX), expected.soapbox.map(s => `${s}\r`),
        `${file}: SOAPBOX`);

    assert.strictEqual(log.QSO.length, wantedQsos.length, `${file}: number of QSO lines`);
    log.QSO.forEach((qso, i) => {
        const where = `${file}: QSO ${i + 1}`;
        for (const field of FIELDS) {
            assert.strictEqual(qso[field], wantedQsos[i][field], `${where}: ${field}`);
        }
        // Nothing past the received exchange.
        assert.strictEqual(qso.t, '', `${where}: t`);
    });
    return log.QSO.length;
}

const normalCount = check(normalPath, expected.normal, expected);
const blankCount = check(withBlankPath, expected.with_blank, expected);
const listenerCount = check(listenerPath, listenerExpected.normal, listenerExpected);
console.log(`cabrillo ${readerVersion} read ${normalCount} QSO lines of ${path.basename(normalPath)}, ` +
    `${blankCount} of ${path.basename(withBlankPath)} and ${listenerCount} of ` +
    `${path.basename(listenerPath)}: header and every field intact`);
