// SPDX-License-Identifier: GPL-3.0-or-later

'use strict';
// Has a third-party ADIF reader (the npm package tcadif) read the files our
// writer made from the fixture logs, and checks that every field comes back
// exactly as written and that a blank row leaves its neighbours whole; and
// the file of a log kept under a contest definition, header and all, every
// field checked against its data type and enumeration.
//
// usage: node adif_reader_check.js TCADIF_DIR NORMAL_ADI WITH_BLANK_ADI EXPECTED_JSON
//            CONTEST_ADI EXPECTED_CONTEST_JSON

const assert = require('assert');
const fs = require('fs');
const path = require('path');

const [tcadifDir, normalPath, withBlankPath, expectedPath, contestPath, expectedContestPath] =
    process.argv.slice(2);
if (!expectedContestPath) {
    console.error('usage: node adif_reader_check.js TCADIF_DIR NORMAL_ADI WITH_BLANK_ADI EXPECTED_JSON ' +
        'CONTEST_ADI EXPECTED_CONTEST_JSON');
    process.exit(2);
}

const tcadifPath = path.join(path.resolve(tcadifDir), 'node_modules', 'tcadif');
const { ADIF, Field, Header, QSO } = require(tcadifPath);
const tcadifVersion = require(path.join(tcadifPath, 'package.json')).version;
const expected = JSON.parse(fs.readFileSync(expectedPath, 'utf8'));

const NAMES = ['QSO_DATE', 'TIME_ON', 'CALL', 'BAND', 'MODE', 'RST_SENT'];

// One character per byte, so that the lengths in the tags count bytes.
const readAdi = file => fs.readFileSync(file, 'latin1');

// The records of the text, each as the [name, data] pairs the reader's own
// field parser takes from it, in order.
function rawRecords(text, file) {
    const records = [];
    const eoh = text.indexOf('<EOH>');
    if (eoh >= 0) text = text.slice(eoh + '<EOH>'.length).replace(/^\r\n/, '');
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

// The contest file: its header as the library reads it, then each record's
// fields in order, each one kept by the library's checks.
const contestText = readAdi(contestPath);
const contestExpected = JSON.parse(fs.readFileSync(expectedContestPath, 'utf8'));
const contestRecords = rawRecords(contestText, contestPath);
assert.deepStrictEqual(contestRecords, contestExpected.records, `${contestPath}: fields as read`);
// The header's text, then its fields up to <EOH>. ADIF.parse of this
// version drops a header it has read (it builds the header again from the
// object it made), so the header is checked by the library's Header itself.
assert.ok(!contestText.startsWith('<'), `${contestPath}: the header's text`);
let rest = contestText.slice(contestText.indexOf('<'));
const headerFields = [];
for (;;) {
    const field = Field.parse(rest);
    assert.notStrictEqual(field, null, `${contestPath}: <EOH>`);
    rest = rest.slice(field.bytesConsumed);
    if (field.fieldName === 'EOH') break;
    headerFields.push([field.fieldName, field.data]);
}
assert.deepStrictEqual(Object.fromEntries(headerFields), contestExpected.header, `${contestPath}: header as read`);
assert.deepStrictEqual({ ...new Header(Object.fromEntries(headerFields)).toObject() }, contestExpected.header,
    `${contestPath}: header checked`);
const contest = ADIF.parse(contestText).toObject();
assert.deepStrictEqual(contest.qsos.map(q => ({ ...q })),
    contestExpected.records.map(r => Object.fromEntries(r)), `${contestPath}: ADIF.parse`);

console.log(`tcadif ${tcadifVersion} read ${normalCount} records of ${path.basename(normalPath)}, ` +
    `${blankCount} of ${path.basename(withBlankPath)} and ${contestRecords.length} of ` +
    `${path.basename(contestPath)} with its header: every field intact`);
