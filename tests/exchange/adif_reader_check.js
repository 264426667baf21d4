// SPDX-License-Identifier: GPL-3.0-or-later

'use strict';
// Has a third-party ADIF reader (the npm package tcadif) read the files our
// writer made from the fixture logs, and checks that every field comes back
// exactly as written and that a blank row leaves its neighbours whole.
//
// usage: node adif_reader_check.js TCADIF_DIR NORMAL_ADI WITH_BLANK_ADI EXPECTED_JSON

const assert = require('assert');
const fs = require('fs');
const path = require('path');

const [tcadifDir, normalPath, withBlankPath, expectedPath] = process.argv.slice(2);
if (!expectedPath) {
    console.error('usage: node adif_reader_check.js TCADIF_DIR NORMAL_ADI WITH_BLANK_ADI EXPECTED_JSON');
    process.exit(2);
}

const tcadifPath = path.join(path.resolve(tcadifDir), 'node_modules', 'tcadif');
const { ADIF, Field, QSO } = require(tcadifPath);
const tcadifVersion = require(path.join(tcadifPath, 'package.json')).version;
const expected = JSON.parse(fs.readFileSync(expectedPath, 'utf8'));

const NAMES = ['QSO_DATE', 'TIME_ON', 'CALL', 'BAND', 'MODE', 'RST_SENT'];

// One character per byte, so that the lengths in the tags count bytes.
const readAdi = file => fs.readFileSync(file, 'latin1');

// The records of the text, each as the [name, data] pairs the reader's own
// field parser takes from it, in order.
function rawRecords(text, file) {
    const records = [];
    let fields = [];
    for (;;) {
        const field = Field.parse(text);
        if (field === null) break;
        text = text.slice(field.bytesConsumed);
        if (field.fieldName === 'EOR') {
            records.push(fields);
            fields = [];
        } else {
            fields.push([field.fieldName, field.data]);
        }
    }
    assert.deepStrictEqual(fields, [], `${file}: fields after the last <EOR>`);
    assert.strictEqual(text, '\r\n', `${file}: what follows the last record`);
    return records;
}

// What the reader keeps of a record once it has checked each field against
// its data type: every field but the empty ones.
const kept = record => Object.fromEntries(NAMES.filter(n => record[n] !== '').map(n => [n, record[n]]));

function checkRecords(file, wanted) {
    const records = rawRecords(readAdi(file), file);
    assert.strictEqual(records.length, wanted.length, `${file}: number of records`);
    records.forEach((fields, i) => {
        const where = `${file}: record ${i + 1}`;
        const record = wanted[i] ?? Object.fromEntries(NAMES.map(n => [n, '']));
        assert.deepStrictEqual(fields, NAMES.map(n => [n, record[n]]), `${where}: fields as read`);
        if (wanted[i] === null) {
            // A record with no data is no QSO to the reader; it must stand
            // alone and take nothing from the records around it.
            assert.throws(() => new QSO(Object.fromEntries(fields)), /required fields/, where);
            return;
        }
        const qso = new QSO(Object.fromEntries(fields));
        assert.deepStrictEqual({ ...qso.toObject() }, kept(record), `${where}: checked fields`);
    });
    return records.length;
}

const normalCount = checkRecords(normalPath, expected.normal);
const blankCount = checkRecords(withBlankPath, expected.with_blank);

// The library's whole-file reader takes the log of normal rows as it stands.
const parsed = ADIF.parse(readAdi(normalPath)).toObject();
assert.strictEqual(parsed.header, null, 'no header');
assert.deepStrictEqual(parsed.qsos.map(q => ({ ...q })), expected.normal.map(kept), 'ADIF.parse');

console.log(`tcadif ${tcadifVersion} read ${normalCount} records of ${path.basename(normalPath)} ` +
    `and ${blankCount} of ${path.basename(withBlankPath)}: every field intact`);
