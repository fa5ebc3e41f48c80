// The MATLAB/EEGLAB loader every Research Handoff carries as scripts/load_eeglab.m: one fixed
// text that never holds anything of a recording and never evaluates what it reads (numbers go
// through str2double, records through jsondecode).

#include "export/handoff/HandoffScripts.h"

namespace nevo::handoff {

// The raw literal starts right after its opening parenthesis, so the script's first byte is the
// percent sign, and quotes and backslashes reach MATLAB as they stand here. Inside the script the
// order matters: checksums come first, then the manifest and contract, then the signal rows and
// events, and the EEG dataset is built only once every assertion on these has held. A file named
// by the index must also be listed by the manifest with the same digest and byte count, except the
// manifest itself, which only the index lists. A new exported file therefore needs an entry in
// both.
const std::string_view kEeglabLoaderScript =
    R"nevoscript(% EEG Nevoscan schema 2.0: strict loading into EEGLAB in common microvolts.
% Execute in MATLAB with EEGLAB installed; no runtime code is downloaded.
%
% Static loader of one Research Handoff folder: the folder above this script's folder. It verifies
% the checksums and the inventory, checks the signal contract against the manifest, the channel
% sidecar, the long-form CSV and the events sidecar, and refuses anything inconsistent before it
% builds the dataset. Nothing read from the folder is evaluated as code. The dataset is left in
% the workspace variable EEG.

handoffRoot = fileparts(fileparts(mfilename('fullpath')));

checksumIndex = jsondecode(fileread(checkedPath(handoffRoot, 'metadata/checksums.json')));
assert(isfield(checksumIndex, 'algorithm') && ischar(checksumIndex.algorithm) && ...
    strcmp(checksumIndex.algorithm, 'SHA-256'), 'Unsupported checksum algorithm');
assert(isfield(checksumIndex, 'files') && ~isempty(checksumIndex.files), 'Empty checksum index');
indexEntries = asCell(checksumIndex.files);
checkedPaths = {};
checkedDigests = {};
checkedCounts = [];
for k = 1:numel(indexEntries)
    entry = indexEntries{k};
    entryPath = checkedPath(handoffRoot, entry.path);
    assert(~any(strcmp(checkedPaths, entry.path)), 'Duplicate checksum path');
    entryInfo = dir(entryPath);
    assert(isscalar(entryInfo) && entryInfo.bytes == entry.byteCount, 'Byte count mismatch: %s', entry.path);
    assert(strcmp(fileSHA256(entryPath), entry.sha256), 'Checksum mismatch: %s', entry.path);
    checkedPaths{end + 1} = entry.path; %#ok<SAGROW>
    checkedDigests{end + 1} = entry.sha256; %#ok<SAGROW>
    checkedCounts(end + 1) = entry.byteCount; %#ok<SAGROW>
end
requiredPaths = {'metadata/manifest.json', 'metadata/signal-contract.json', 'metadata/channels.tsv', ...
    'metadata/events.tsv', 'signals/selected-window-long.csv'};
assert(all(ismember(requiredPaths, checkedPaths)), 'Missing required checksum entry');

manifest = jsondecode(fileread(checkedPath(handoffRoot, 'metadata/manifest.json')));
contract = jsondecode(fileread(checkedPath(handoffRoot, 'metadata/signal-contract.json')));
assert(strcmp(manifest.schemaVersion, '2.0') && strcmp(contract.schemaVersion, '2.0'), ...
    'Unsupported schema: legacy data requires review/re-export');
manifestFiles = asCell(manifest.files);
manifestPaths = {};
for k = 1:numel(manifestFiles)
    listed = manifestFiles{k};
    at = find(strcmp(checkedPaths, listed.path), 1);
    assert(~isempty(at) && ~any(strcmp(manifestPaths, listed.path)) && ...
        strcmp(checkedDigests{at}, listed.sha256) && checkedCounts(at) == listed.byteCount, ...
        'Manifest checksum mismatch: %s', listed.path);
    manifestPaths{end + 1} = listed.path; %#ok<SAGROW>
end
assert(isempty(setxor([manifestPaths, {'metadata/manifest.json'}], checkedPaths)), 'Manifest inventory mismatch');

channels = asCell(contract.channels);
nbchan = numel(channels);
ids = cellfun(@(c) c.id, channels, 'UniformOutput', false);
channelOrder = asCell(manifest.channelOrder);
assert(nbchan > 0 && all(cellfun(@(i) ischar(i) && ~isempty(i), ids)) && numel(unique(ids)) == nbchan && ...
    isequal(ids(:), channelOrder(:)), 'Channel identity/order mismatch');
% jsondecode names the manifest's per-channel fields with matlab.lang.makeValidName: two
% identities that become one field name cannot be told apart here.
fieldNames = cellfun(@matlab.lang.makeValidName, ids, 'UniformOutput', false);
assert(numel(unique(fieldNames)) == nbchan, ...
    'Channel identities collide as MATLAB field names; load this folder with scripts/load_mne.py');

first = channels{1};
sampleCount = first.sampleCount;
sampleRate = first.sampleRateHz;
firstTime = first.firstSampleTimeSeconds;
firstIndex = first.firstSampleIndex;
assert(isscalar(sampleCount) && sampleCount > 0 && sampleCount == fix(sampleCount) && ...
    isscalar(sampleRate) && isfinite(sampleRate) && sampleRate > 0 && isscalar(firstTime) && isfinite(firstTime), ...
    'Invalid sample geometry');
assert(isscalar(firstIndex) && firstIndex >= 0 && firstIndex == fix(firstIndex) && ...
    abs(firstIndex / sampleRate - firstTime) <= 8 * max(eps(firstTime), eps(firstIndex / sampleRate)), ...
    'Sample origin disagrees with native integer index');

signalPath = checkedPath(handoffRoot, 'signals/selected-window-long.csv');
signalColumns = {'channel_id', 'channel', 'sample_index', 'recording_sample_index', 'time_seconds', 'value', 'unit'};
signalFile = fopen(signalPath, 'r', 'n', 'UTF-8');
headerLine = fgetl(signalFile);
fclose(signalFile);
assert(ischar(headerLine) && strcmp(headerLine, strjoin(signalColumns, ',')), 'Signal columns mismatch');
signalOptions = delimitedTextImportOptions('NumVariables', 7, 'Delimiter', ',', 'DataLines', [2 Inf], ...
    'Encoding', 'UTF-8', 'VariableNames', signalColumns, 'VariableTypes', repmat({'char'}, 1, 7), ...
    'ExtraColumnsRule', 'error', 'EmptyLineRule', 'read');
signals = readtable(signalPath, signalOptions);
assert(height(signals) == sampleCount * nbchan, 'Signal sample count mismatch');
sidecar = readSidecar(checkedPath(handoffRoot, 'metadata/channels.tsv'));
assert(height(sidecar) == nbchan, 'Channel sidecar count mismatch');

data = zeros(nbchan, sampleCount);
offsets = (0:sampleCount - 1)';
for c = 1:nbchan
    channel = channels{c};
    id = channel.id;
    key = fieldNames{c};
    assert(channel.bundleOrder == c - 1 && channel.sampleCount == sampleCount && ...
        channel.sampleRateHz == sampleRate && channel.firstSampleTimeSeconds == firstTime && ...
        channel.firstSampleIndex == firstIndex, 'Geometry mismatch: %s', id);
    factor = voltageScale(channel.unit);
    assert(abs(channel.scaleToVolts - factor) <= 1e-12 * abs(factor) && ...
        abs(channel.exclusiveEndSeconds - (firstTime + sampleCount / sampleRate)) <= 1e-9, 'Unit/end mismatch: %s', id);
    assert(isfield(manifest.sampleCountPerChannel, key) && manifest.sampleCountPerChannel.(key) == sampleCount && ...
        isfield(manifest.channelSampleRatesHz, key) && manifest.channelSampleRatesHz.(key) == sampleRate && ...
        isfield(manifest.signalUnitsByChannel, key) && strcmp(manifest.signalUnitsByChannel.(key), channel.unit) && ...
        manifest.sampleRateHz == sampleRate, 'Manifest channel mismatch: %s', id);
    assert(strcmp(cellText(sidecar.channel_id{c}), id) && strcmp(cellText(sidecar.name{c}), channel.label) && ...
        strcmp(cellText(sidecar.units{c}), channel.unit) && str2double(sidecar.bundle_order{c}) == c - 1 && ...
        str2double(sidecar.sampling_frequency{c}) == sampleRate, 'Sidecar channel mismatch: %s', id);
    rows = (c - 1) * sampleCount + (1:sampleCount);
    writtenIds = unique(signals.channel_id(rows));
    writtenLabels = unique(signals.channel(rows));
    assert(isscalar(writtenIds) && strcmp(cellText(writtenIds{1}), id) && ...
        isscalar(writtenLabels) && strcmp(cellText(writtenLabels{1}), channel.label), ...
        'Signal channel identity/order mismatch: %s', id);
    assert(isequal(str2double(signals.sample_index(rows)), offsets) && ...
        isequal(str2double(signals.recording_sample_index(rows)), firstIndex + offsets), 'Sample index mismatch: %s', id);
    times = str2double(signals.time_seconds(rows));
    assert(all(isfinite(times)) && all(abs(times - (firstTime + offsets / sampleRate)) <= max(1e-9, 1e-7 / sampleRate)), ...
        'Time grid mismatch: %s', id);
    values = str2double(signals.value(rows));
    writtenUnits = unique(signals.unit(rows));
    assert(isscalar(writtenUnits) && strcmp(cellText(writtenUnits{1}), channel.unit) && all(isfinite(values)), ...
        'Non-finite value or unit conflict: %s', id);
    microvolts = values * factor * 1e6;
    assert(all(isfinite(microvolts)), 'Non-finite microvolt value after voltage conversion: %s', id);
    data(c, :) = microvolts';
end

events = readSidecar(checkedPath(handoffRoot, 'metadata/events.tsv'));
windowLength = sampleCount / sampleRate;
eventCount = height(events);
for k = 1:eventCount
    windowOnset = str2double(events.window_onset{k});
    duration = str2double(events.duration{k});
    assert(isfinite(windowOnset) && isfinite(duration) && windowOnset >= 0 && windowOnset < windowLength && ...
        duration >= 0 && windowOnset + duration <= windowLength + 1e-9, 'Event outside actual sample interval');
    coordinates = str2double({events.onset{k}, events.sample_latency{k}, events.original_onset{k}, ...
        events.original_duration{k}});
    assert(all(isfinite(coordinates)) && coordinates(4) >= 0, ...
        'Non-finite original/event coordinates or invalid duration');
    assert(abs(coordinates(1) - (firstTime + windowOnset)) <= 1e-8 && ...
        abs(coordinates(2) - (1 + windowOnset * sampleRate)) <= 1e-7, 'Event coordinate mismatch');
end

EEG = pop_importdata('dataformat', 'array', 'data', data, 'srate', sampleRate, 'nbchan', nbchan, ...
    'pnts', sampleCount, 'xmin', 0);
for c = 1:nbchan
    EEG.chanlocs(c).labels = ids{c};
    EEG.chanlocs(c).display_label = channels{c}.label;
end
EEG.etc.duvevozezur.signal_contract = contract;
EEG.etc.duvevozezur.data_unit = 'uV';
EEG.etc.duvevozezur.event_sidecar = table2struct(events);
EEG.event = struct('type', {}, 'latency', {}, 'duration', {}, 'recording_onset', {}, ...
    'original_onset', {}, 'original_duration', {});
for k = 1:eventCount
    EEG.event(k).type = cellText(events.description{k});
    EEG.event(k).latency = str2double(events.sample_latency{k});
    EEG.event(k).duration = str2double(events.duration{k}) * sampleRate;
    EEG.event(k).recording_onset = str2double(events.onset{k});
    EEG.event(k).original_onset = str2double(events.original_onset{k});
    EEG.event(k).original_duration = str2double(events.original_duration{k});
end
if ismember('status', sidecar.Properties.VariableNames)
    EEG.etc.duvevozezur.bad_channels = cellfun(@cellText, sidecar.channel_id(strcmp(sidecar.status, 'bad')), ...
        'UniformOutput', false)';
end
if any(strcmp(checkedPaths, 'analysis/preprocessing-report.json'))
    report = jsondecode(fileread(checkedPath(handoffRoot, 'analysis/preprocessing-report.json')));
    savedRun = report.run;
    EEG.etc.duvevozezur.preprocessing_run = savedRun;
    if isfield(savedRun, 'icaRemoval') && ~isempty(savedRun.icaRemoval)
        removal = savedRun.icaRemoval;
        decomposition = removal.decomposition;
        removed = sort(reshape(removal.removed, 1, []));
        EEG.etc.duvevozezur.ica_removed = arrayfun(@(i) sprintf('IC%02d', i), removed, 'UniformOutput', false);
        unmixing = decomposition.unmixing;
        mixing = decomposition.mixing;
        [found, positions] = ismember(decomposition.channelIndexes(:), str2double(sidecar.original_index));
        if all(found)
            kept = setdiff(0:size(unmixing, 1) - 1, removed) + 1;
            EEG.icaweights = unmixing(kept, :);
            EEG.icasphere = eye(size(unmixing, 2));
            EEG.icawinv = mixing(:, kept);
            EEG.icachansind = reshape(positions, 1, []);
        end
    end
end
EEG.setname = ['EEG Nevoscan ' manifest.recordingAnonymizedId];
EEG = eeg_checkset(EEG, 'eventconsistency');
disp(EEG);

function items = asCell(value)
    % jsondecode gives a struct array for objects with equal keys, a cell array otherwise, and a
    % char row for a list of one text.
    if iscell(value)
        items = value;
    elseif ischar(value)
        items = {value};
    else
        items = num2cell(value);
    end
end

function full = checkedPath(root, relative)
    assert(ischar(relative) && ~isempty(relative) && ~contains(relative, '\') && relative(1) ~= '/', ...
        'Unsafe relative path: %s', num2str(relative));
    segments = strsplit(relative, '/');
    assert(~any(strcmp(segments, '.') | strcmp(segments, '..')), 'Unsafe relative path: %s', relative);
    canonicalRoot = char(java.io.File(root).getCanonicalPath());
    full = char(java.io.File(fullfile(root, relative)).getCanonicalPath());
    assert(startsWith(full, [canonicalRoot filesep]) && isfile(full), 'Missing or escaping file: %s', relative);
end

function hex = fileSHA256(path)
    digester = java.security.MessageDigest.getInstance('SHA-256');
    handle = fopen(path, 'r');
    assert(handle >= 0, 'Missing or escaping file: %s', path);
    closer = onCleanup(@() fclose(handle));
    while true
        block = fread(handle, 1048576, '*uint8');
        if isempty(block)
            break;
        end
        digester.update(typecast(block, 'int8'));
    end
    hex = lower(reshape(dec2hex(typecast(digester.digest(), 'uint8'), 2)', 1, []));
end

function factor = voltageScale(unit)
    assert(ischar(unit), 'Unknown voltage unit; quantitative loading refused');
    word = strrep(strrep(lower(strtrim(unit)), char(181), 'u'), char(956), 'u');
    switch word
        case {'v', 'volt', 'volts'}
            factor = 1;
        case {'mv', 'millivolt', 'millivolts'}
            factor = 1e-3;
        case {'uv', 'microvolt', 'microvolts', 'uvolt', 'uvolts', 'microv'}
            factor = 1e-6;
        case {'nv', 'nanovolt', 'nanovolts'}
            factor = 1e-9;
        otherwise
            error('Unknown voltage unit ''%s''; quantitative loading refused', unit);
    end
end

function text = cellText(text)
    % A text cell as it was before writing: text that would open with a formula character (after
    % any apostrophes of its own) was written with one apostrophe more, so a spreadsheet shows it as
    % text. Numbers are never changed.
    if ischar(text) && ~isempty(text) && text(1) == ''''
        other = find(text ~= '''', 1);
        if ~isempty(other) && any(text(other) == ['=+-@' char(9) char(13)])
            text = text(2:end);
        end
    end
end

function sidecarTable = readSidecar(path)
    options = detectImportOptions(path, 'FileType', 'text', 'Delimiter', '\t', 'Encoding', 'UTF-8', ...
        'VariableNamingRule', 'preserve');
    options = setvartype(options, 'char');
    sidecarTable = readtable(path, options);
end
)nevoscript";

}  // namespace nevo::handoff
